// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message and the sound a new alarm takes, as the window's two buttons
// enter them: the sound file's dialog and the player that must accept the file,
// the message's box, the hints that show what was chosen, the notices that
// confirm each, and the refusal of what the alarm file could not store.

#include "AlarmControls.h"
#include "ErrorBox.h"
#include "FileOpenDialog.h"
#include "MediaPlayer.h"
#include "SoundChoice.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace tindra {

class MessageAndSound final : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        QWidget& window;
        AlarmControls& controls;
        SoundChoice& sound;
        TMediaPlayer& player;
        ErrorBox& errors;
        // The dialog to use; the platform's own when none is given.
        TFileOpenDialog* dialog;
        // A notice that stays long enough to be read.
        std::function<void(const QString&)> notice;
    };
    explicit MessageAndSound(Parts parts, QObject* parent = nullptr);
    ~MessageAndSound() override;

    // The sound button: the dialog with these types, each file confirmed in it
    // handed to fileOk (false: refused, and said so in its own box), then a
    // notice naming the sound the player took.
    void ChooseSound(const TFileOpenDialogSettings& types,
                     const std::function<bool(const QString&)>& fileOk);
    // A file confirmed in the dialog; false when the player refused it.
    bool TakeFile(const QString& fileName);
    // The message button: the box takes its place and the focus.
    void StartMessage();
    // Leaving the box: the button comes back, and a message entered is confirmed.
    void EndMessage();
    // The message button's tooltip shows the message in the box.
    void ShowMessageHint();
    // What the alarm file would store as "?" is refused in a notice, and the
    // input stays for correcting; true when refused.
    bool RefuseUnstorable();

private:
    Parts p_;
    std::unique_ptr<TFileOpenDialog> ownDialog_;
};

} // namespace tindra
