// SPDX-License-Identifier: GPL-3.0-or-later
#include "WakeHelper.h"

#include "Wake.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <csignal>
#include <utility>

namespace tindra {

namespace {

// How long the program waits at its end for the helper to see its input close:
// at a session's end the whole program is to be gone within a second.
constexpr int EndWaitMs = 500;

// Of what the helper writes on its errors, only the end is kept: its last line
// says why it ended.
constexpr qsizetype KeptErrorBytes = 4096;

// The last thing the helper wrote on its errors, one line.
QString LastLine(const QByteArray& errors)
{
    // Trimming first keeps a final newline from adding an empty last piece: "a\nb\n" gives "b".
    // Empty errors give an empty string.
    const QList<QByteArray> lines = errors.trimmed().split('\n');
    return lines.isEmpty() ? QString() : QString::fromUtf8(lines.last().trimmed());
}

} // namespace

WakeHelper::WakeHelper(QString program, QStringList arguments, QObject* parent) : QObject(parent)
{
    process_.setProgram(std::move(program));
    process_.setArguments(std::move(arguments));
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    connect(&process_, &QProcess::readyReadStandardOutput, this, &WakeHelper::ReadAnswers);
    connect(&process_, &QProcess::readyReadStandardError, this, &WakeHelper::ReadErrors);
    connect(&process_, &QProcess::finished, this, &WakeHelper::Finished);
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            FailedToStart();
    });
}

WakeHelper::~WakeHelper()
{
    process_.disconnect(this);
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.closeWriteChannel();
    // A helper someone stopped sees its input end only once it runs again;
    // stopped, it would hold the program's end up for the whole wait.
    if (const qint64 pid = process_.processId(); pid > 0)
        ::kill(static_cast<pid_t>(pid), SIGCONT);
    if (!process_.waitForFinished(EndWaitMs))
        process_.kill();
}

qint64 WakeHelper::ProcessId() const
{
    return process_.processId();
}

void WakeHelper::Start()
{
    if (state_ != State::NotStarted)
        return;
    // Set before start(), which may report a failure from within: set afterwards, it would
    // overwrite the final state stored by Fail.
    state_ = State::Starting;
    process_.start(QIODevice::ReadWrite);
    emit Changed();
}

void WakeHelper::WakeAt(std::optional<std::int64_t> instantMs)
{
    wanted_ = instantMs;
    Send();
}

void WakeHelper::Send()
{
    // Until the helper is ready the wish just stays in wanted_, where a newer one replaces it;
    // ReadAnswers calls again once the state is Running. The same instant asked for twice in a row
    // is written once.
    if (state_ != State::Running || sent_ == wanted_)
        return;
    sent_ = wanted_;
    process_.write(QByteArray::fromStdString(WakeLine(wanted_)));
}

void WakeHelper::ReadAnswers()
{
    // What a helper ended for a fault writes until it is gone is not read.
    if (state_ == State::Ended) {
        process_.readAllStandardOutput();
        return;
    }
    answers_ += process_.readAllStandardOutput();
    bool changed = false;
    for (qsizetype nl; (nl = answers_.indexOf('\n')) >= 0;) {
        const QByteArray bytes = answers_.left(nl);
        const std::string line = bytes.toStdString();
        answers_.remove(0, nl + 1);
        if (line == WakeReadyAnswer && state_ == State::Starting) {
            state_ = State::Running;
            changed = true;
            Send();
        } else if (line.rfind(WakeArmedAnswer, 0) == 0) {
            bool ok = false;
            const qint64 instant =
                bytes.mid(static_cast<qsizetype>(WakeArmedAnswer.size())).toLongLong(&ok);
            if (ok)
                armed_ = instant;
            changed = ok;
        } else if (line == WakeDisarmedAnswer) {
            armed_.reset();
            changed = true;
        }
    }
    // A line longer than any answer is never one: kept on, a helper that never
    // ends its line would fill the program's memory.
    if (answers_.size() > static_cast<qsizetype>(LongestWakeAnswer)) {
        answers_.clear();
        Fail(State::Ended, tr("its helper wrote a line longer than any answer"));
        process_.kill();
        return;
    }
    if (changed)
        emit Changed();
}

void WakeHelper::ReadErrors()
{
    errors_ += process_.readAllStandardError();
    if (errors_.size() > 2 * KeptErrorBytes)
        errors_.remove(0, errors_.size() - KeptErrorBytes);
}

void WakeHelper::Finished(int exitCode, QProcess::ExitStatus status)
{
    ReadErrors();
    const QString said = LastLine(errors_);
    if (status == QProcess::NormalExit && exitCode == WakeExitNoCapability) {
        Fail(State::NoCapability, said);
        return;
    }
    QString how = status == QProcess::CrashExit
                      ? tr("its helper was ended by a signal")
                      : tr("its helper ended with exit code %1").arg(exitCode);
    if (!said.isEmpty())
        how += QStringLiteral(" (%1)").arg(said);
    Fail(State::Ended, how);
}

void WakeHelper::FailedToStart()
{
    const QString program = process_.program();
    const QString why =
        QFileInfo::exists(program) ? process_.errorString() : tr("there is no such file");
    Fail(State::Missing, tr("its helper \"%1\" cannot be started: %2").arg(program, why));
}

// Said once: nothing starts the helper again.
void WakeHelper::Fail(State state, const QString& problem)
{
    if (state_ == State::Missing || state_ == State::NoCapability || state_ == State::Ended)
        return;
    state_ = state;
    problem_ = problem;
    armed_.reset();
    qWarning("%s", qUtf8Printable(QCoreApplication::translate(
                                      "tindra::WakeHelper",
                                      "Tindra cannot wake the computer from sleep for its alarms: "
                                      "%1. Alarms still ring while the computer is awake.")
                                      .arg(problem_)));
    emit Changed();
}

} // namespace tindra
