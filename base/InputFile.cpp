/*
 * Opens a path for reading only when it is a regular file, and otherwise returns an Error whose
 * text says what the path is instead. The size is taken once, right after opening. readAt clips
 * every read to that size and reads until it has the bytes or a read ends early. The descriptor
 * has one owner at a time: moves hand it over, and close or the destructor releases it.
 */
#include "base/InputFile.h"

#include "base/FileCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace corvala::base {

namespace calls = file_calls;

namespace {

std::string notAFile(calls::Kind kind)
{
    switch (kind) {
    case calls::Kind::Folder:
        return "is a folder, not a file";
    case calls::Kind::Pipe:
        return "is a named pipe, not a file";
    case calls::Kind::Socket:
        return "is a socket, not a file";
    default:
        // Also reached for Regular, which open never passes here.
        return "is a device, not a file";
    }
}

Error cannotRead(const std::string& path, int error)
{
    // The text carries strerror's wording for error, and the errno itself is kept beside it.
    return Error{std::string("cannot be read (") + std::strerror(error) + ")", error, path};
}

} // namespace

InputFile::~InputFile()
{
    close();
}

InputFile::InputFile(InputFile&& other) noexcept : m_fd(other.m_fd), m_size(other.m_size)
{
    // The source gives up the descriptor, so its destructor does not close it a second time.
    other.m_fd = -1;
}

InputFile& InputFile::operator=(InputFile&& other) noexcept
{
    // Without this check, a self-move would close the descriptor it then keeps.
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
        calls::closeFile(m_fd);
        m_fd = -1;
    }
}

Result<InputFile> InputFile::open(const std::string& path)
{
    InputFile file;
    file.m_fd = calls::openForReading(path);
    calls::Kind kind = calls::Kind::Regular;
    if (file.m_fd < 0) {
        const int error = errno;
        // A socket (or, on some systems, a folder) cannot be opened at all: say
        // what it is rather than the errno.
        if (calls::kindOf(path, kind) && kind != calls::Kind::Regular) {
            return Error{notAFile(kind), error, path};
        }
        return cannotRead(path, error);
    }
    // m_size is fixed here, and readAt never reads past it, even if the file grows later.
    if (!calls::kindOf(file.m_fd, kind, file.m_size)) {
        return cannotRead(path, errno);
    }
    if (kind != calls::Kind::Regular) {
        // The descriptor opened without an error, so EINVAL stands as the errno for a file of the
        // wrong kind.
        return Error{notAFile(kind), EINVAL, path};
    }
    // Blocking reads are turned back on only once the file is known to be regular.
    calls::readBlocking(file.m_fd);
    return file;
}

std::size_t InputFile::readAt(std::uint64_t offset, void* data, std::size_t size) const
{
    if (m_fd < 0 || offset >= m_size) {
        return 0;
    }
    // For example, 100 bytes at offset 950 of a 1000-byte file are cut to 50.
    size = static_cast<std::size_t>(std::min<std::uint64_t>(size, m_size - offset));
    auto* bytes = static_cast<std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < size) {
        const long n = calls::readSomeAt(m_fd, offset + done, bytes + done, size - done);
        // The bytes read so far are returned, possibly fewer than asked for.
        if (n <= 0) {
            break; // an error, or the file shrank since it was opened
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

} // namespace corvala::base
