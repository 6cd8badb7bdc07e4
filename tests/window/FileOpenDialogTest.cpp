// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's file dialog behind the sound button: its file types, and the
// confirmation handled while it is still open.

#include "FileOpenDialog.h"

#include "Unit4.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace tindra::test {
namespace {

// Answers the dialog once it is up, as a user would: picks a name and confirms.
// Gives up (cancelling) after a few seconds rather than hang the test.
void AnswerWith(const QString& fileName, QStringList& seen)
{
    auto* poll = new QTimer;
    poll->setInterval(20);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, fileName, &seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (++*tries > 250)
                poll->deleteLater();
            return;
        }
        poll->deleteLater();
        seen << dialog->nameFilters() << dialog->selectedNameFilter() << dialog->defaultSuffix();
        // Typed into the name field, as a user may name a file that is not there.
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(fileName);
        QMetaObject::invokeMethod(dialog, "accept");
        if (dialog->isVisible())
            QMetaObject::invokeMethod(dialog, "reject");
    });
    poll->start();
}

TEST(QtFileOpenDialog, ConfirmedNameReachesTheHandlerWhileTheDialogIsOpen)
{
    QTemporaryDir dir;
    const QString chime = dir.filePath("chime.wav");
    QFile(chime).open(QIODevice::WriteOnly);
    QStringList seen;
    AnswerWith(chime, seen);

    QtFileOpenDialog dialog;
    QString handled;
    bool openMeanwhile = false;
    const bool confirmed =
        dialog.Execute(nullptr, TAlarm::FileOpenDialog1(), [&](const QString& name) {
            handled = name;
            openMeanwhile = QApplication::activeModalWidget() != nullptr;
        });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(handled, chime);
    EXPECT_TRUE(openMeanwhile);
    EXPECT_EQ(seen, QStringList({"Wave (*.wav)", "MP3 (*.mp3)", "Windows Media Audio (*.wma)",
                                 "Wave (*.wav)", "wav"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog closed";
}

TEST(QtFileOpenDialog, NameOfNoFileIsStillConfirmed)
{
    QTemporaryDir dir;
    QStringList seen;
    AnswerWith(dir.filePath("nothing-here.wav"), seen);
    QString handled;
    EXPECT_TRUE(QtFileOpenDialog().Execute(nullptr, TAlarm::FileOpenDialog1(),
                                           [&](const QString& name) { handled = name; }));
    EXPECT_EQ(handled, dir.filePath("nothing-here.wav"));
}

} // namespace
} // namespace tindra::test
