/*
 * Runs an installed saver as a child process in two ways. start launches it detached in watch
 * mode, with the command line that WatchCommand builds. cannotWatch runs it with --watch --check
 * and reads its exit status. In both, the child's standard streams go to /dev/null, and the child
 * exits with 127 when execv fails.
 */
#include "stub/WatcherStart.h"

#include "base/WatchCheck.h"
#include "stub/WatchCommand.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace corvala::stub {

bool WatcherStart::start(const std::string& saverPath, int idleSeconds, const std::vector<std::string>& kept)
{
    const WatchCommand command{saverPath, idleSeconds, kept};
    std::vector<std::string> words{saverPath};
    const std::vector<std::string> arguments = command.arguments();
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        // The pointers refer into words, which stays alive through fork and execv, so the strings
        // must not change after this loop.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const std::string program = saverPath;
    // Two forks: the watcher's parent ends at once, so the watcher belongs to
    // no one waiting for it and outlives the installer without a zombie.
    const pid_t first = ::fork();
    if (first < 0) {
        return false;
    }
    if (first == 0) {
        ::setsid();
        // The grandchild goes on to exec. The intermediate child exits with 0, and that is the
        // status the parent waits for below.
        if (::fork() != 0) {
            ::_exit(0);
        }
        const int quiet = ::open("/dev/null", O_RDWR);
        for (int fd = 0; fd < 3 && quiet >= 0; ++fd) {
            ::dup2(quiet, fd);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    // The result is true only when the intermediate child exited with 0. The grandchild is never
    // waited for.
    return ::waitpid(first, &status, 0) == first && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool WatcherStart::cannotWatch(const std::string& saverPath)
{
    std::string program = saverPath;
    std::string watch = "--watch";
    std::string check = "--check";
    char* argv[] = {program.data(), watch.data(), check.data(), nullptr};
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_RDWR);
        for (int fd = 0; fd < 3 && quiet >= 0; ++fd) {
            ::dup2(quiet, fd);
        }
        ::execv(program.c_str(), argv);
        ::_exit(127);
    }
    int status = 0;
    // Polls every 20 ms for up to 10000 ms, so a saver that hangs is killed instead of holding up
    // the installer.
    for (int waited = 0; waited < 10000; waited += 20) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            // Only base::noIdleSourceStatus means the session reports no idle time. Any other end,
            // including 127 from a failed exec or death by a signal, counts as able to watch.
            return WIFEXITED(status) && WEXITSTATUS(status) == base::noIdleSourceStatus;
        }
        ::usleep(20 * 1000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    // The killed child has been reaped, so it leaves no zombie, and a timeout counts as able to
    // watch.
    return false;
}

} // namespace corvala::stub
