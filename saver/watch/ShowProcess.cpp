#include "saver/watch/ShowProcess.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace corvala::saver {

ShowProcess::Ended ShowProcess::run(const std::string& program, const std::vector<std::string>& args,
                                    WatchSignals& signals)
{
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        return Ended::Failed;
    }
    if (child == 0) {
        signals.restoreInChild();
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    bool stopping = false;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) {
            if (stopping) {
                return Ended::Stopped;
            }
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Ended::Closed : Ended::Failed;
        }
        if (done < 0 && errno != EINTR) {
            return Ended::Failed;
        }
        pollfd watched{signals.fd(), POLLIN, 0};
        if (::poll(&watched, 1, -1) > 0 && signals.take() == WatchSignals::Got::Terminate && !stopping) {
            stopping = true;
            ::kill(child, SIGTERM);
        }
    }
}

} // namespace corvala::saver
