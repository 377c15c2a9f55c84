/*
 * Keeps one watcher per session with an exclusive flock on a file that also records the holder's
 * process number. takeOver and endHolder both use lockAfterEndingHolder: try the lock, send
 * SIGTERM to the recorded number, then retry for up to five seconds. The number counts only while
 * the lock is held, so lockHolder tests the lock before holderProgram and holderArguments read
 * /proc. A WatcherLock's open descriptor holds the lock until destruction.
 */
#include "base/WatcherLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>

namespace corvala::base {

namespace {

// O_NOFOLLOW refuses a symbolic link at the path. O_CLOEXEC keeps started programs from inheriting
// the descriptor and its lock. A new file is readable by the user alone.
int openLockFile(const std::string& path)
{
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

pid_t holderOf(int fd)
{
    // The buffer is zero-filled and the read stops one byte short, so strtol always finds the text
    // ended.
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    const long pid = got > 0 ? std::strtol(text, nullptr, 10) : 0;
    // Values of 1 or less, and text that is no number, give 0. So kill is never handed 0, 1 or a
    // negative number, which would reach a process group, init or every process.
    return pid > 1 ? static_cast<pid_t>(pid) : 0;
}

// Asks the holder to end and waits for its lock, up to five seconds.
bool lockAfterEndingHolder(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return true;
    }
    if (const pid_t holder = holderOf(fd); holder != 0 && holder != ::getpid()) {
        ::kill(holder, SIGTERM);
    }
    // Fifty tries 100 ms apart make the five seconds.
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string WatcherLock::defaultPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        return std::string(runtime) + "/corvala-saver-watch.lock";
    }
    const char* temp = std::getenv("TMPDIR");
    const std::string folder = temp != nullptr && temp[0] == '/' ? temp : "/tmp";
    return folder + "/corvala-saver-watch-" + std::to_string(::getuid()) + ".lock";
}

WatcherLock::WatcherLock(std::string path) : m_path(std::move(path)) {}

WatcherLock::~WatcherLock()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool WatcherLock::takeOver()
{
    if (m_fd < 0) {
        // The descriptor is opened once and kept, so a repeated takeOver reuses it.
        m_fd = openLockFile(m_path);
    }
    if (m_fd < 0 || !lockAfterEndingHolder(m_fd)) {
        return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // For process 4242 the file then holds exactly "4242\n"; truncating first drops digits that a
    // longer earlier number left behind.
    return ::ftruncate(m_fd, 0) == 0 && ::pwrite(m_fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
}

bool WatcherLock::endHolder(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        // A file that cannot be opened is taken as nobody watching.
        return true;
    }
    const bool ended = lockAfterEndingHolder(fd);
    ::close(fd); // lets go of the lock again: nobody watches now
    return ended;
}

namespace {

// The process that holds the lock; 0 when none does.
pid_t lockHolder(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return 0;
    }
    pid_t holder = 0;
    // A lock that can be taken is held by nobody, whatever number the file keeps.
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
    } else {
        holder = holderOf(fd);
    }
    ::close(fd);
    return holder;
}

} // namespace

std::string WatcherLock::holderProgram(const std::string& path)
{
    std::string program;
    if (const pid_t holder = lockHolder(path); holder != 0) {
        char target[4096];
        const std::string link = "/proc/" + std::to_string(holder) + "/exe";
        // readlink writes no terminating zero, so only length bytes are taken.
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
        if (length > 0) {
            program.assign(target, static_cast<std::size_t>(length));
        }
        constexpr std::string_view deleted = " (deleted)";
        if (program.size() >= deleted.size() &&
            program.compare(program.size() - deleted.size(), deleted.size(), deleted) == 0) {
            // Linux adds this suffix when an executable's file has been removed; such a holder
            // reports no program.
            program.clear();
        }
    }
    return program;
}

std::vector<std::string> WatcherLock::holderArguments(const std::string& path)
{
    const pid_t holder = lockHolder(path);
    if (holder == 0) {
        return {};
    }
    // The kernel keeps the words as they were given, each ended by a zero byte.
    std::ifstream in("/proc/" + std::to_string(holder) + "/cmdline", std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> words;
    for (std::size_t at = 0; at < all.size();) {
        // find gives npos for a last word without a zero byte, and min cuts that to the end.
        // "a\0b\0" gives "a" and "b" with no empty word after them.
        const std::size_t end = std::min(all.find('\0', at), all.size());
        words.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    if (!words.empty()) {
        // The first word is the program name, which is left out.
        words.erase(words.begin());
    }
    return words;
}

} // namespace corvala::base
