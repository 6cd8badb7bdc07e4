// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the program ends: Exit, which tells the user that the alarms stop, the
// session's end, which tells no one, and the closes of the window on the way.
// Only Exit and the session end the program; every other close of the window
// (the title bar's button, Alt+F4) is a Cancel. Ending writes back what the
// next start needs: the handled mark and the settings.

#include <QObject>
#include <QString>
#include <functional>

class QCloseEvent;
class QWidget;

namespace tindra {

class ErrorBox;
class RingSequence;
class UserFiles;

class ProgramEnd final : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        QWidget& window;
        UserFiles& files;
        RingSequence& sequence;
        ErrorBox& errorBox;
        // Blocks the thread; the message loop is not pumped meanwhile.
        std::function<void(int ms)> sleep;
        // Ends the program once the window's close has completed.
        std::function<void()> terminate;
        std::function<void(const QString&)> notice;
        // What a close of the window that ends nothing does.
        std::function<void()> cancel;
    };
    explicit ProgramEnd(Parts parts, QObject* parent = nullptr);

    // Exit: the user is told, then the window closes and the program ends;
    // it keeps running when the settings could not be written.
    void Exit();
    // The session ends: the close Exit makes, at once and without a box.
    void EndWithSession();
    // Writes the handled mark and the settings; throws when they cannot be written.
    void WriteBack();
    // Every close of the window comes here.
    void Close(QCloseEvent& event);
    // The close has completed: the program is ending, whatever loop runs now.
    bool Closed() const { return closed_; }

private:
    Parts p_;
    bool closed_ = false;
    bool exiting_ = false; // the close that follows Exit, the one that ends the program
};

} // namespace tindra
