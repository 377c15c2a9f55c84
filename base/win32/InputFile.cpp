/*
 * Opens a path read-only, accepts it only if it is a regular file, and records its size at that
 * moment. readAt then reads at absolute offsets without a shared file position, clipped to that
 * recorded size. The object owns its descriptor and can be moved but not copied, and close may be
 * called more than once. Errors name the path and carry an errno.
 */
#include "base/InputFile.h"

#include "base/win32/WidePath.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace corvala::base {

namespace {

// Picks the message from the type bits; any type other than folder or pipe is called a device.
std::string notAFile(const std::string& path, int mode)
{
    if ((mode & _S_IFMT) == _S_IFDIR) {
        return path + ": is a folder, not a file";
    }
    if ((mode & _S_IFMT) == _S_IFIFO) {
        return path + ": is a named pipe, not a file";
    }
    return path + ": is a device, not a file";
}

} // namespace

InputFile::~InputFile()
{
    close();
}

// The source is left with -1, so only one destructor closes the descriptor.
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
        ::_close(m_fd);
        m_fd = -1;
    }
}

Result<InputFile> InputFile::open(const std::string& path)
{
    const std::wstring wide = win32::widePath(path);
    InputFile file;
    // An empty wide path means the text was empty or not UTF-8, and it is treated as not found
    // without calling _wopen.
    file.m_fd = wide.empty() ? -1 : ::_wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (file.m_fd < 0) {
        const int error = wide.empty() ? ENOENT : errno;
        // A folder cannot be opened at all: say what it is rather than the errno.
        struct _stat64 info {};
        // Only when the path exists and is not a regular file; the errno from the failed open is
        // kept.
        if (!wide.empty() && ::_wstat64(wide.c_str(), &info) == 0 && (info.st_mode & _S_IFMT) != _S_IFREG) {
            return Error{notAFile(path, info.st_mode), error};
        }
        return Error{path + ": cannot be read (" + std::strerror(error) + ")", error};
    }
    struct _stat64 info {};
    // The type is checked on the descriptor that was opened, not on the path again.
    if (::_fstat64(file.m_fd, &info) != 0) {
        const int error = errno;
        return Error{path + ": cannot be read (" + std::strerror(error) + ")", error};
    }
    if ((info.st_mode & _S_IFMT) != _S_IFREG) {
        // A device or pipe that did open is refused with EINVAL.
        return Error{notAFile(path, info.st_mode), EINVAL};
    }
    file.m_size = static_cast<std::uint64_t>(std::max<__int64>(info.st_size, 0));
    return file;
}

std::size_t InputFile::readAt(std::uint64_t offset, void* data, std::size_t size) const
{
    if (m_fd < 0 || offset >= m_size) {
        return 0;
    }
    // The request is clipped to the recorded size: with a size of 100, offset 90 and a request for
    // 50 bytes, 10 bytes are read.
    size = static_cast<std::size_t>(std::min<std::uint64_t>(size, m_size - offset));
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(m_fd));
    auto* bytes = static_cast<std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < size) {
        // A read at an offset of its own, as pread: readers on other threads
        // share no file position.
        OVERLAPPED at{};
        const std::uint64_t position = offset + done;
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
        DWORD read = 0;
        if (::ReadFile(handle, bytes + done, chunk, &read, &at) == 0 || read == 0) {
            break; // an error, or the file shrank since it was opened
        }
        done += read;
    }
    // This count is smaller than the clipped request when a read failed or returned nothing.
    return done;
}

} // namespace corvala::base
