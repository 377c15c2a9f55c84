#include "base/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvala::base {

namespace {

std::string notAFile(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "is a folder, not a file";
    }
    if (S_ISFIFO(mode)) {
        return "is a named pipe, not a file";
    }
    if (S_ISSOCK(mode)) {
        return "is a socket, not a file";
    }
    return "is a device, not a file";
}

} // namespace

InputFile::~InputFile()
{
    close();
}

InputFile::InputFile(InputFile&& other) noexcept : m_fd(other.m_fd), m_size(other.m_size)
{
    other.m_fd = -1;
}

InputFile& InputFile::operator=(InputFile&& other) noexcept
{
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_size = other.m_size;
        other.m_fd = -1;
    }
    return *this;
}

void InputFile::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

Result<InputFile> InputFile::open(const std::string& path)
{
    InputFile file;
    file.m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (file.m_fd < 0) {
        const int error = errno;
        // A socket cannot be opened at all: say what it is rather than the errno.
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            return Error{notAFile(info.st_mode), error, path};
        }
        return Error{std::string("cannot be read (") + std::strerror(error) + ")", error, path};
    }
    struct stat info {};
    if (::fstat(file.m_fd, &info) != 0) {
        const int error = errno;
        return Error{std::string("cannot be read (") + std::strerror(error) + ")", error, path};
    }
    if (!S_ISREG(info.st_mode)) {
        return Error{notAFile(info.st_mode), EINVAL, path};
    }
    // A regular file never blocks; reads from here on are ordinary ones.
    const int flags = ::fcntl(file.m_fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(file.m_fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    file.m_size = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
    return file;
}

std::size_t InputFile::readAt(std::uint64_t offset, void* data, std::size_t size) const
{
    if (m_fd < 0 || offset >= m_size) {
        return 0;
    }
    size = static_cast<std::size_t>(std::min<std::uint64_t>(size, m_size - offset));
    auto* bytes = static_cast<std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(m_fd, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break; // an error, or the file shrank since it was opened
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

} // namespace corvala::base
