// SPDX-License-Identifier: GPL-3.0-or-later
#include "AutostartQuestion.h"

#include "UserAutostart.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace tindra {

// Puts the yes-or-no question about starting with the session to the user through a MessageDialog,
// whose OkResult stands for yes.
QString AutostartQuestionText()
{
    return QCoreApplication::translate(
        "tindra::AutostartQuestion",
        "Start Tindra when you log in?\n\nAlarms ring only while Tindra runs: started with your "
        "session, it rings your alarms after a restart too. You can change this at any time "
        "with \"Start With The Session\" in \"Tindra Alarms\" (Show Alarms in the tray menu).");
}

bool AskUserAutostart(MessageDialog& dialog, const QString& shippedEntry)
{
    // The dialog runs only if OfferUserAutostart calls this lambda; any result but OkResult counts
    // as no.
    return OfferUserAutostart(shippedEntry, [&dialog] {
        return dialog.Execute(AutostartQuestionText()) == TAdvSmoothMessageDialog::OkResult;
    });
}

int AutostartQuestionRunner::Execute(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tindra"), text,
                    QMessageBox::Yes | QMessageBox::No);
    // Enter pressed straight away answers Yes.
    box.setDefaultButton(QMessageBox::Yes);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // No, Escape and closing the box all give 0, so only an explicit Yes is taken as consent.
    return box.exec() == QMessageBox::Yes ? TAdvSmoothMessageDialog::OkResult : 0;
}

} // namespace tindra
