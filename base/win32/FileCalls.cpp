#include "base/FileCalls.h"

#include "base/win32/WidePath.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace corvala::base::file_calls {

namespace {

// Windows files have no permission bits beyond read-only, which a file being
// written must not have: no mode is applied.
constexpr int tempFileFlags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT;
// One call moves at most this much, which an int (and a DWORD) holds.
constexpr std::size_t chunkLimit = std::size_t{1} << 30;

int errnoOfLastError()
{
    switch (::GetLastError()) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    default:
        return EIO;
    }
}

// Six letters that differ from one attempt to the next.
std::string tempSuffix(unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    unsigned value = static_cast<unsigned>(::GetCurrentProcessId()) * 2654435761u ^ ::GetTickCount() ^
                     (counter++ * 40503u) ^ attempt;
    std::string suffix;
    for (int i = 0; i < 6; ++i) {
        suffix += static_cast<char>('a' + value % 26);
        value /= 26;
    }
    return suffix;
}

Kind kindOfMode(int mode)
{
    switch (mode & _S_IFMT) {
    case _S_IFREG:
        return Kind::Regular;
    case _S_IFDIR:
        return Kind::Folder;
    case _S_IFIFO:
        return Kind::Pipe;
    default:
        return Kind::Device;
    }
}

} // namespace

std::size_t nameStart(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

int createTemp(const std::string& prefix, std::string& temp)
{
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = prefix + tempSuffix(attempt);
        fd = ::_wopen(win32::widePath(temp).c_str(), tempFileFlags, _S_IREAD | _S_IWRITE);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    return fd;
}

int takeOverMode(int, const std::string&, mode_t)
{
    return 0;
}

mode_t creationMode(mode_t requested)
{
    return requested;
}

long writeSome(int fd, const void* data, std::size_t size)
{
    return ::_write(fd, data, static_cast<unsigned>(std::min(size, chunkLimit)));
}

int flushToDisk(int fd)
{
    return ::_commit(fd);
}

int closeFile(int fd)
{
    return ::_close(fd);
}

int replaceFile(const std::string& from, const std::string& to)
{
    // In one step, and only once the move is on disk.
    if (::MoveFileExW(win32::widePath(from).c_str(), win32::widePath(to).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        errno = errnoOfLastError();
        return -1;
    }
    return 0;
}

void removeFile(const std::string& path)
{
    ::_wunlink(win32::widePath(path).c_str());
}

int openForReading(const std::string& path)
{
    // Opening never blocks here: a pipe's name is no file name on Windows.
    const std::wstring wide = win32::widePath(path);
    if (wide.empty()) {
        errno = ENOENT;
        return -1;
    }
    return ::_wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

bool kindOf(const std::string& path, Kind& kind)
{
    const std::wstring wide = win32::widePath(path);
    struct _stat64 info {};
    if (wide.empty() || ::_wstat64(wide.c_str(), &info) != 0) {
        return false;
    }
    kind = kindOfMode(info.st_mode);
    return true;
}

bool kindOf(int fd, Kind& kind, std::uint64_t& size)
{
    struct _stat64 info {};
    if (::_fstat64(fd, &info) != 0) {
        return false;
    }
    kind = kindOfMode(info.st_mode);
    size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    return true;
}

void readBlocking(int) {}

long readSomeAt(int fd, std::uint64_t offset, void* data, std::size_t size)
{
    // A read at an offset of its own, as pread: readers on other threads share
    // no file position.
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD read = 0;
    if (::ReadFile(handle, data, static_cast<DWORD>(std::min(size, chunkLimit)), &read, &at) == 0) {
        // The end of the file reads as nothing, as on other systems.
        return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    }
    return static_cast<long>(read);
}

} // namespace corvala::base::file_calls
