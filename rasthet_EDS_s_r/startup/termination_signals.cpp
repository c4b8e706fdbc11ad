// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/startup/termination_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace gui {

namespace {

// The end of a socket pair the handler writes to; the loop reads the other.
int wakeUp = -1;

extern "C" void onTerminationSignal(int /*signal*/)
{
    const char byte = 1;
    // Nothing else is safe in a handler; a full socket already wakes the
    // loop.
    [[maybe_unused]] const ssize_t written = ::write(wakeUp, &byte, 1);
}

}  // namespace

void endOnTerminationSignals()
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0)
        return;  // the program then ends as it would without: nothing else is lost
    wakeUp = ends[0];
    auto* notifier = new QSocketNotifier(ends[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [readEnd = ends[1]] {
        char bytes[16];
        while (::read(readEnd, bytes, sizeof bytes) > 0) {
        }
        // exit, not quit: no window may refuse, and modal loops end too.
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

}  // namespace gui
