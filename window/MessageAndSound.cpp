// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageAndSound.h"

#include "AdvGlassButton.h"
#include "AlarmRecord.h"
#include "AlarmRequests.h"
#include "CurvyEdit.h"
#include "SmartMessageBox.h"

#include <QFileInfo>
#include <string>

namespace tindra {

MessageAndSound::MessageAndSound(Parts parts, QObject* parent)
    : QObject(parent), p_(std::move(parts))
{
    AlarmControls& c = p_.controls;
    // Return in the message box ends the entry, as leaving the box does, and
    // leaves the focus on OK, so that a second Return sets the alarm.
    connect(c.CurvyEdit1, &TCurvyEdit::returnPressed, this,
            [&c] { c.AdvGlassButtonOK->setFocus(Qt::OtherFocusReason); });
    // The captions stay as they are; what was chosen shows when the pointer
    // rests on the button.
    connect(c.CurvyEdit1, &TCurvyEdit::textChanged, this, &MessageAndSound::ShowMessageHint);
    connect(&p_.sound, &SoundChoice::SelectedChanged, this, [&c](const QString& path) {
        c.AdvGlassButton3->setToolTip(QFileInfo(path).fileName());
    });
}

MessageAndSound::~MessageAndSound() = default;

void MessageAndSound::ChooseSound(const TFileOpenDialogSettings& types,
                                  const std::function<bool(const QString&)>& fileOk)
{
    if (!p_.dialog) {
        if (!ownDialog_)
            ownDialog_ = std::make_unique<QtFileOpenDialog>();
        p_.dialog = ownDialog_.get();
    }
    bool refused = false;
    const bool confirmed = p_.dialog->Execute(
        &p_.window, types, [&](const QString& file) { refused = !fileOk(file); });
    // A refused file was reported in its own box: no notice names a sound after it.
    if (!confirmed || refused)
        return;
    // Names the player's sound, which a rejected name leaves as it was.
    p_.notice(NoticeText(tr("Alarm Sound Selected"), QFileInfo(p_.player.FileName()).fileName()));
}

bool MessageAndSound::TakeFile(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile())
        return true;
    // A sound the player cannot open is reported here, inside the dialog, so
    // that the dialog still closes and the program carries on.
    return ExceptionGuard(p_.errors).Run([&] { p_.sound.Load(fileName); });
}

void MessageAndSound::ShowMessageHint()
{
    p_.controls.AdvGlassButton2->setToolTip(p_.controls.CurvyEdit1->text());
}

void MessageAndSound::StartMessage()
{
    p_.controls.CurvyEdit1->show();
    p_.controls.CurvyEdit1->setFocus();
    p_.controls.AdvGlassButton2->hide();
}

void MessageAndSound::EndMessage()
{
    p_.controls.CurvyEdit1->hide();
    p_.controls.AdvGlassButton2->show();
    const QString text = p_.controls.CurvyEdit1->text();
    if (!text.isEmpty())
        p_.notice(NoticeText(tr("Alarm Message Entered"), text));
}

bool MessageAndSound::RefuseUnstorable()
{
    // A message longer than its field is cut, as it always was; a path cut
    // short would name no file.
    const QString problem =
        UnstorableText(p_.controls.CurvyEdit1->text(), std::string::npos, tr("The message"));
    const QString soundProblem =
        UnstorableText(p_.sound.Selected(), SoundCapacity, tr("The sound file's path"));
    if (problem.isEmpty() && soundProblem.isEmpty())
        return false;
    p_.notice(NoticeText(tr("Alarm Not Set"),
                         (problem.isEmpty() ? soundProblem : problem).toHtmlEscaped()));
    return true;
}

} // namespace tindra
