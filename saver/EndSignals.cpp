/*
 * Turns end signals into bytes on a non-blocking pipe that the show's loop polls.
 */
#include "saver/EndSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace corvala::saver::EndSignals {

namespace {

int g_signalPipe[2] = {-1, -1};

void onEndSignal(int)
{
    // write can change errno, so it is restored for the interrupted code.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void install()
{
    // The pipe is made only once; if making it fails, no handler is installed and fd() stays -1.
    if (g_signalPipe[0] < 0 && ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

int fd()
{
    return g_signalPipe[0];
}

bool take()
{
    char bytes[16];
    bool any = false;
    // Reading drains every pending byte, so several signals count as one.
    while (g_signalPipe[0] >= 0 && ::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
        any = true;
    }
    return any;
}

} // namespace corvala::saver::EndSignals
