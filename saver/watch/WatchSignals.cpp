/*
 * Blocks SIGTERM, SIGINT, SIGHUP and SIGCHLD for the process and reads them from a signalfd. The
 * destructor closes it and restores the earlier mask.
 */
#include "saver/watch/WatchSignals.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace corvala::saver {

WatchSignals::WatchSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int number : {SIGTERM, SIGINT, SIGHUP, SIGCHLD}) {
        sigaddset(&set, number);
    }
    // The signals are blocked before the signalfd is made so that they queue instead of taking
    // their default action. CLOEXEC keeps the descriptor out of the exec'd show, and NONBLOCK
    // makes take return Nothing when nothing is pending.
    sigprocmask(SIG_BLOCK, &set, &m_previous);
    m_fd = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
}

WatchSignals::~WatchSignals()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    sigprocmask(SIG_SETMASK, &m_previous, nullptr);
}

WatchSignals::Got WatchSignals::take()
{
    signalfd_siginfo info{};
    // A failed or short read, such as EAGAIN when nothing is queued, is Nothing.
    if (::read(m_fd, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) {
        return Got::Nothing;
    }
    // Every signal but SIGCHLD means termination.
    return info.ssi_signo == SIGCHLD ? Got::ChildEnded : Got::Terminate;
}

bool WatchSignals::sleep(std::chrono::milliseconds time)
{
    const auto until = std::chrono::steady_clock::now() + time;
    // An early wake, such as SIGCHLD, polls again for what is left. ceil turns a remainder of 0.4
    // ms into 1 ms instead of a 0 ms spin.
    for (auto now = std::chrono::steady_clock::now(); now < until; now = std::chrono::steady_clock::now()) {
        pollfd watched{m_fd, POLLIN, 0};
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
        if (::poll(&watched, 1, static_cast<int>(left.count())) > 0 && take() == Got::Terminate) {
            return false;
        }
    }
    return true;
}

void WatchSignals::restoreInChild() const
{
    sigprocmask(SIG_SETMASK, &m_previous, nullptr);
}

} // namespace corvala::saver
