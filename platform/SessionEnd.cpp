// SPDX-License-Identifier: GPL-3.0-or-later
#include "SessionEnd.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tindra {

namespace {

constexpr std::array<int, 2> EndSignals = {SIGTERM, SIGHUP};

// The pipe's ends, for the handler: it may reach nothing but globals.
int readEnd = -1;
volatile sig_atomic_t writeEnd = -1;

void Handler(int signal)
{
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe holds a byte already: the loop will hear of the end anyway.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = saved;
}

void SetAction(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // A system call the signal interrupts is taken up again, not failed.
    action.sa_flags = SA_RESTART;
    for (int signal : EndSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

SessionEnd::SessionEnd(QObject* parent) : QObject(parent)
{
    int fds[2];
    if (readEnd >= 0 || ::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // one at a time; without a pipe the default actions stay
    readEnd = fds[0];
    writeEnd = fds[1];
    notifier_ = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SessionEnd::Read);
    SetAction(Handler);
}

SessionEnd::~SessionEnd()
{
    if (!notifier_)
        return;
    SetAction(SIG_DFL);
    delete notifier_;
    ::close(writeEnd);
    ::close(readEnd);
    writeEnd = -1;
    readEnd = -1;
}

void SessionEnd::Read()
{
    unsigned char byte = 0;
    while (::read(readEnd, &byte, 1) == 1)
        emit Ended(byte);
}

} // namespace tindra
