/*
 * Implements the file calls with POSIX functions. Writing and positioned reading retry on EINTR
 * and return what the system call gave. The temporary file is made with mkstemp, and replacing a
 * file is a rename. Files for reading are opened non-blocking, so a pipe or device cannot hold the
 * program up. Kinds come from stat or fstat, and blocking is restored only through readBlocking.
 */
#include "base/FileCalls.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvala::base::file_calls {

namespace {

Kind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode)) {
        return Kind::Regular;
    }
    if (S_ISDIR(mode)) {
        return Kind::Folder;
    }
    if (S_ISFIFO(mode)) {
        return Kind::Pipe;
    }
    if (S_ISSOCK(mode)) {
        return Kind::Socket;
    }
    // Anything not regular, folder, pipe or socket, such as a character or block device, counts as
    // Device.
    return Kind::Device;
}

} // namespace

std::size_t nameStart(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    // "dir/name" gives 4; a path with no slash gives 0.
    return slash == std::string::npos ? 0 : slash + 1;
}

int createTemp(const std::string& prefix, std::string& temp)
{
    temp = prefix + "XXXXXX";
    // mkstemp replaces the six X's in place through data(), so temp ends up holding the name that
    // was created.
    return ::mkstemp(temp.data());
}

int takeOverMode(int fd, const std::string& destination, mode_t mode)
{
    struct stat existing {};
    if (::stat(destination.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        // The replaced file's permission bits carry over, setuid, setgid and sticky included,
        // through the 07777 mask.
        mode = existing.st_mode & 07777;
        // Only root or the owner may hand a file to another; a user replacing his
        // own file keeps it anyway, so a refusal here changes nothing.
        [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
    }
    // fchmod returns -1 with errno set, which is turned into the errno that callers expect.
    return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

mode_t creationMode(mode_t requested)
{
    // umask can only be read by setting it, so it is set to 0 and put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return requested & ~mask;
}

long writeSome(int fd, const void* data, std::size_t size)
{
    for (;;) {
        const ssize_t done = ::write(fd, data, size);
        // A write cut short by a signal before any byte went out is retried; any other result is
        // returned as it is.
        if (done >= 0 || errno != EINTR) {
            return static_cast<long>(done);
        }
    }
}

int flushToDisk(int fd)
{
    return ::fsync(fd);
}

int closeFile(int fd)
{
    return ::close(fd);
}

int replaceFile(const std::string& from, const std::string& to)
{
    // std::rename replaces an existing target in one step on POSIX.
    return std::rename(from.c_str(), to.c_str());
}

void removeFile(const std::string& path)
{
    ::unlink(path.c_str());
}

int openForReading(const std::string& path)
{
    // O_NONBLOCK keeps opening a FIFO with no writer from waiting, and O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

bool kindOf(const std::string& path, Kind& kind)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    kind = kindOfMode(info.st_mode);
    return true;
}

bool kindOf(int fd, Kind& kind, std::uint64_t& size)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return false;
    }
    kind = kindOfMode(info.st_mode);
    // A negative st_size is reported as 0.
    size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    return true;
}

void readBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    // If the flags cannot be read, the descriptor stays non-blocking.
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
}

long readSomeAt(int fd, std::uint64_t offset, void* data, std::size_t size)
{
    for (;;) {
        // pread leaves the descriptor's file offset alone, so reads at different offsets do not
        // disturb each other.
        const ssize_t n = ::pread(fd, data, size, static_cast<off_t>(offset));
        if (n >= 0 || errno != EINTR) {
            return static_cast<long>(n);
        }
    }
}

} // namespace corvala::base::file_calls
