// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerPassword.h"

#include "CalendarSync.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

namespace tindra {

// Asks for one calendar's password without blocking and reports the outcome by signal. Ask stores
// the calendar's name and shows the window; Answer takes the name back, hides the window and emits
// Answered. A non-empty name_ means a question is open, which keeps each question to a single
// answer however the window is closed.
ServerPassword::ServerPassword(QWidget* parent)
    : QDialog(parent), text_(new QLabel(this)), password_(new QLineEdit(this))
{
    setWindowTitle(tr("Calendar Password"));
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::PlainText);
    password_->setEchoMode(QLineEdit::Password);
    password_->setAccessibleName(tr("Password"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(password_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Answer(true); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { Answer(false); });
    // Escape and the window's close button go through QDialog::reject, not the button box, and
    // must count as declining too.
    connect(this, &QDialog::rejected, this, [this] {
        if (!name_.isEmpty())
            Answer(false);
    });
}

void ServerPassword::Ask(const QString& name, const QString& user, const QString& server,
                         const QString& error)
{
    name_ = name;
    // The three-argument arg fills all places in one pass, so a calendar name containing %2 is
    // left alone.
    QString text = tr("The calendar %1 needs the password of %2 at %3.").arg(name, user, server);
    if (!error.isEmpty())
        text += QLatin1Char('\n') + error;
    text_->setText(text);
    password_->clear();
    show();
    raise();
    activateWindow();
    password_->setFocus();
}

void ServerPassword::Answer(bool given)
{
    // Emptied before the signal goes out, so a slot that calls Ask again keeps its new name.
    const QString name = std::exchange(name_, QString());
    // OK on an empty field gives the same empty password as declining.
    const QString password = given ? password_->text() : QString();
    // Kept no longer than the question shows.
    password_->clear();
    hide();
    if (!name.isEmpty())
        emit Answered(name, password);
}

void AskPasswordsFor(CalendarSync& sync, QWidget* parent)
{
    auto* question = new ServerPassword(parent);
    QObject::connect(&sync, &CalendarSync::PasswordWanted, question, &ServerPassword::Ask);
    // With sync as the context object, the connection ends with it and the captured reference
    // cannot outlive it.
    QObject::connect(question, &ServerPassword::Answered, &sync,
                     [&sync](const QString& name, const QString& password) {
                         sync.GivePassword(name.toStdString(), password);
                     });
}

} // namespace tindra
