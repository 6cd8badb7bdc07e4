// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wake helper (tindra-wake) as the program sees it: started once, told the
// instant at which to wake the computer each time that changes, and ended by
// closing its input. A helper that is missing, lacks its capability, dies or
// writes what no answer is costs the wake only: the reason is said once, and
// it is not started again.

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace tindra {

class WakeHelper final : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        NotStarted,
        Starting,     // started, has not said it holds its timer
        Running,      // holds its timer
        Missing,      // would not start: not there, or not a program
        NoCapability, // ran, but may not set a timer that wakes the computer
        Ended,        // ran, and ended or failed while the program ran
    };

    // program: the helper's file; tests put a wrapper (setpriv, ...) before it.
    explicit WakeHelper(QString program, QStringList arguments = {}, QObject* parent = nullptr);
    // Closes the helper's input, which ends it.
    ~WakeHelper() override;

    // Starts the helper; later calls do nothing, whatever became of it.
    void Start();
    // The instant to wake at (ms since the Unix epoch), or none. Kept until the
    // helper can take it.
    void WakeAt(std::optional<std::int64_t> instantMs);

    State CurrentState() const { return state_; }
    // Why it is not running: a missing file, what the helper said, how it ended.
    const QString& Problem() const { return problem_; }
    // The instant the helper last said its timer holds; none when disarmed.
    std::optional<std::int64_t> Armed() const { return armed_; }
    // The helper's process id while it runs, else 0.
    qint64 ProcessId() const;

signals:
    // The state or the armed instant changed.
    void Changed();

private:
    void ReadAnswers();
    void ReadErrors();
    void Send();
    void Finished(int exitCode, QProcess::ExitStatus status);
    void FailedToStart();
    void Fail(State state, const QString& problem);

    QProcess process_;
    State state_ = State::NotStarted;
    QString problem_;
    std::optional<std::int64_t> wanted_;
    std::optional<std::optional<std::int64_t>> sent_; // none: nothing sent yet
    std::optional<std::int64_t> armed_;
    QByteArray answers_; // what came after the last whole answer
    QByteArray errors_;  // the end of what it wrote on its errors
};

} // namespace tindra
