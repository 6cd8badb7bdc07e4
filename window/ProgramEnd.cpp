// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramEnd.h"

#include "ErrorBox.h"
#include "RingSequence.h"
#include "SmartMessageBox.h"
#include "UserFiles.h"

#include <QCloseEvent>
#include <QWidget>
#include <exception>
#include <utility>

namespace tindra {

ProgramEnd::ProgramEnd(Parts parts, QObject* parent) : QObject(parent), p_(std::move(parts)) {}

void ProgramEnd::Exit()
{
    p_.window.hide();
    p_.notice(NoticeText(tr("Exiting Program"), tr("Alarms are disabled")));
    p_.sleep(2000);
    exiting_ = true;
    p_.window.close();
    exiting_ = false; // still running: the settings could not be written
}

// Nobody is left to read a notice or answer a box, and the session waits for
// no one: what cannot be written is said on the errors, and the program ends.
void ProgramEnd::EndWithSession()
{
    try {
        WriteBack();
    } catch (const std::exception& e) {
        qWarning("%s",
                 qUtf8Printable(tr("Tindra ended with the session without writing its settings: %1")
                                    .arg(QString::fromUtf8(e.what()))));
    }
    closed_ = true;
    p_.terminate();
}

void ProgramEnd::WriteBack()
{
    // Settings that could not be read at creation were never loaded; writing
    // empty ones over the file would lose them, and refusing to close would
    // leave no way out of the program.
    if (!p_.files.SettingsLoaded())
        return;
    p_.sequence.MarkHandled();
    p_.files.Close();
}

void ProgramEnd::Close(QCloseEvent& event)
{
    // Ending already (the session's end): Qt's quit closes every window, and a
    // window that refused would keep the program running.
    if (closed_) {
        event.accept();
        return;
    }
    event.ignore();
    if (!exiting_) {
        p_.cancel();
        return;
    }
    // A close whose settings cannot be written is abandoned: the error is
    // shown and the program keeps running, its alarms armed.
    if (!ExceptionGuard(p_.errorBox).Run([this] { WriteBack(); }))
        return;
    event.accept();
    closed_ = true;
    p_.terminate();
}

} // namespace tindra
