/*
 * Writes a file under a temporary name in the destination's own folder and, on commit, moves it
 * over the destination in one step, so the destination is either left as it was or fully replaced.
 * open creates the temporary file and registers it for removal if the console is interrupted.
 * write appends to it, and commit flushes, closes and moves it. fail keeps only the first error,
 * and discard closes and deletes whatever is left and unregisters it. save runs open, write and
 * commit in order, and any step that fails ends with the temporary file deleted.
 */
#include "base/AtomicFile.h"

#include "base/InterruptCleanup.h"
#include "base/win32/WidePath.h"

#include <windows.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace corvala::base {

namespace {

// Windows files have no permission bits beyond read-only, which a file being
// written must not have: the mode is not applied.
constexpr int tempFileFlags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT;

// Turns the thread's last Windows error into an errno value, so callers see the same codes as from
// the C runtime calls; anything not listed becomes EIO.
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

// ".name.XXXXXX" with six letters that differ from one attempt to the next.
std::string tempSuffix(unsigned attempt)
{
    // Shared by all calls and advanced on each one, so two names made in the same tick by one
    // process still get different inputs.
    static std::atomic<unsigned> counter{0};
    unsigned value = static_cast<unsigned>(::GetCurrentProcessId()) * 2654435761u ^ ::GetTickCount() ^
                     (counter++ * 40503u) ^ attempt;
    std::string suffix;
    // Six base-26 digits of value, lowest first: a value of 27 gives "bbaaaa".
    for (int i = 0; i < 6; ++i) {
        suffix += static_cast<char>('a' + value % 26);
        value /= 26;
    }
    return suffix;
}

} // namespace

AtomicFile::~AtomicFile()
{
    discard();
}

mode_t AtomicFile::creationMode(mode_t requested)
{
    return requested;
}

void AtomicFile::fail(int error)
{
    // Only the first error is kept, so failures during cleanup do not hide the cause; an errno of
    // 0 still counts as a failure, as EIO.
    if (m_error == 0) {
        m_error = error != 0 ? error : EIO;
    }
}

bool AtomicFile::open(const std::string& destination, mode_t)
{
    // Reopening first drops any earlier temporary file and its cleanup slot.
    discard();
    m_error = 0;
    m_destination = destination;
    const std::size_t slash = destination.find_last_of("/\\");
    // The folder keeps its separator: "C:\docs\a.txt" gives a temporary file such as
    // "C:\docs\.a.txt.qwmzkd", in the same folder as the destination.
    const std::string folder = slash == std::string::npos ? std::string() : destination.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? destination : destination.substr(slash + 1);
    // Up to 100 names are tried; only a clash with an existing name (EEXIST, from _O_EXCL) moves
    // on to the next, and any other error stops.
    for (unsigned attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temp = folder + "." + name + "." + tempSuffix(attempt);
        m_fd = ::_wopen(win32::widePath(m_temp).c_str(), tempFileFlags, _S_IREAD | _S_IWRITE);
        if (m_fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (m_fd < 0) {
        fail(errno);
        m_temp.clear();
        return false;
    }
    m_cleanupSlot = registerInterruptCleanup(m_temp);
    return true;
}

bool AtomicFile::write(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (m_error == 0 && m_fd >= 0 && size > 0) {
        // _write takes an unsigned count and returns an int, so a 3 GiB buffer goes out in three
        // calls of at most 1 GiB.
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30));
        const int done = ::_write(m_fd, bytes, chunk);
        // A write of zero bytes is recorded as ENOSPC.
        if (done <= 0) {
            fail(done < 0 ? errno : ENOSPC);
            break;
        }
        bytes += done;
        size -= static_cast<std::size_t>(done);
    }
    return m_error == 0 && m_fd >= 0;
}

bool AtomicFile::commit()
{
    // Committing after an error, or with nothing open, still deletes what was written.
    if (m_fd < 0 || m_error != 0) {
        discard();
        return false;
    }
    // The content is flushed before the move, so it is on disk before it can take the
    // destination's place.
    if (::_commit(m_fd) != 0) {
        fail(errno);
    }
    if (::_close(m_fd) != 0) {
        fail(errno);
    }
    m_fd = -1;
    // Replaces the destination in one step, and only once the move is on disk.
    if (m_error == 0 && ::MoveFileExW(win32::widePath(m_temp).c_str(), win32::widePath(m_destination).c_str(),
                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        fail(errnoOfLastError());
    }
    if (m_error != 0) {
        discard();
        return false;
    }
    // The temporary name now is the destination, so it leaves the cleanup list and is forgotten,
    // and the destructor's discard leaves it alone.
    unregisterInterruptCleanup(m_cleanupSlot);
    m_cleanupSlot = -1;
    m_temp.clear();
    return true;
}

bool AtomicFile::save(const std::string& destination, const void* bytes, std::size_t size, mode_t mode)
{
    AtomicFile file;
    // A failed open or write skips commit, and the destructor discards the temporary file.
    return file.open(destination, mode) && file.write(bytes, size) && file.commit();
}

void AtomicFile::discard()
{
    // Each step resets its own field, so discard may run any number of times.
    if (m_fd >= 0) {
        ::_close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        ::_wunlink(win32::widePath(m_temp).c_str());
        m_temp.clear();
    }
    if (m_cleanupSlot >= 0) {
        unregisterInterruptCleanup(m_cleanupSlot);
        m_cleanupSlot = -1;
    }
}

} // namespace corvala::base
