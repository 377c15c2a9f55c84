/*
 * Forks the show and execs it, then loops over a non-blocking waitpid and a poll of the signal
 * descriptor and the source's return descriptor. The user's return, the held-back check or
 * termination sends SIGTERM, and the loop goes on until the child has exited. The recorded reason
 * for that exit then decides the result.
 */
#include "saver/watch/ShowProcess.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace corvala::saver {

namespace {
// The session's lock is asked about this often while a show plays.
constexpr int heldBackPeriodMs = 1000;
} // namespace

ShowProcess::Ended ShowProcess::run(const std::string& program, const std::vector<std::string>& args,
                                    WatchSignals& signals, IdleSource& source, const std::function<bool()>& heldBack)
{
    // argv points into words, which is not changed afterwards, so those pointers stay valid
    // through execv.
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // When fork fails there is no child, and the result is Failed at once.
    const pid_t child = ::fork();
    if (child < 0) {
        return Ended::Failed;
    }
    // The child gets the mask from before the watcher blocked its signals, because the mask
    // survives exec. A failed execv exits with 127, which the parent sees as Failed.
    if (child == 0) {
        signals.restoreInChild();
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    // Once the child has been told to end, its exit status is not judged. A show killed by SIGTERM
    // counts as Closed or Stopped, never as Failed.
    enum class Ending { Running, UserReturned, Stopping } ending = Ending::Running;
    auto nextHeldBackCheck = std::chrono::steady_clock::now() + std::chrono::milliseconds(heldBackPeriodMs);
    for (;;) {
        int status = 0;
        // SIGCHLD arrives on the signal descriptor and wakes poll, so the next pass reaps the
        // child promptly.
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) {
            if (ending == Ending::Stopping) {
                return Ended::Stopped;
            }
            if (ending == Ending::UserReturned) {
                return Ended::Closed;
            }
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Ended::Closed : Ended::Failed;
        }
        if (done < 0 && errno != EINTR) {
            return Ended::Failed;
        }
        pollfd watched[2] = {{signals.fd(), POLLIN, 0}, {source.returnFd(), POLLIN, 0}};
        // The return descriptor is watched only while the show runs normally and only if the
        // source has one. After SIGTERM only signals matter.
        const nfds_t count = watched[1].fd >= 0 && ending == Ending::Running ? 2 : 1;
        // With heldBack, poll wakes at least once per period so the check runs even when nothing
        // happens.
        const int ready = ::poll(watched, count, heldBack ? heldBackPeriodMs : -1);
        // Events can end poll early, so the check keeps its own schedule. An event after 400 ms
        // does not bring the check forward.
        if (heldBack && ending == Ending::Running && std::chrono::steady_clock::now() >= nextHeldBackCheck) {
            nextHeldBackCheck = std::chrono::steady_clock::now() + std::chrono::milliseconds(heldBackPeriodMs);
            if (heldBack()) {
                ending = Ending::UserReturned;
                ::kill(child, SIGTERM);
                continue;
            }
        }
        if (ready <= 0) {
            continue;
        }
        // take reads one signal. ChildEnded falls through and the loop reaps on its next pass.
        // Termination replaces a user return, but a second one is not sent again.
        if ((watched[0].revents & POLLIN) != 0 && signals.take() == WatchSignals::Got::Terminate &&
            ending != Ending::Stopping) {
            ending = Ending::Stopping;
            ::kill(child, SIGTERM);
        } else if (count == 2 && watched[1].revents != 0 && source.userReturned() && ending == Ending::Running) {
            ending = Ending::UserReturned;
            ::kill(child, SIGTERM);
        }
    }
}

} // namespace corvala::saver
