/*
 * Writes a file through a mkstemp temporary named .name.XXXXXX in the destination's folder. open
 * makes it, write appends behind a failure flag that sticks, and commit syncs, closes and renames
 * it over the destination. discard, run on reopening, on failure and on destruction, closes and
 * unlinks any temporary left behind.
 */
#include "stub/AtomicFile.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace corvala::stub {

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::open(const std::string& destination, mode_t mode)
{
    discard();
    m_destination = destination;
    // /a/b.txt gives folder /a/ and temporary /a/.b.txt.XXXXXX; a name with no slash stays in the
    // current directory.
    const std::size_t slash = destination.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : destination.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? destination : destination.substr(slash + 1);
    m_temp = folder + "." + name + ".XXXXXX";
    m_fd = ::mkstemp(m_temp.data());
    if (m_fd < 0) {
        m_temp.clear();
        return false;
    }
    // fchmod gives the temporary the requested mode before the rename makes it visible under the
    // destination's name.
    m_failed = ::fchmod(m_fd, mode) != 0;
    return !m_failed;
}

bool AtomicFile::write(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (!m_failed && size > 0) {
        const ssize_t done = ::write(m_fd, bytes, size);
        // An interrupted write is retried, and a short write goes on with the bytes still left.
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            m_failed = true;
            break;
        }
        bytes += done;
        size -= static_cast<std::size_t>(done);
    }
    return !m_failed && m_fd >= 0;
}

bool AtomicFile::commit()
{
    if (m_fd < 0 || m_failed) {
        discard();
        return false;
    }
    const bool synced = ::fsync(m_fd) == 0;
    const bool closed = ::close(m_fd) == 0;
    // The descriptor counts as closed even when close fails, so discard never closes it twice.
    m_fd = -1;
    if (!synced || !closed || ::rename(m_temp.c_str(), m_destination.c_str()) != 0) {
        discard();
        return false;
    }
    // Cleared so the destructor's discard leaves the name alone after the rename.
    m_temp.clear();
    return true;
}

bool AtomicFile::save(const std::string& destination, const std::string& text, mode_t mode)
{
    AtomicFile file;
    return file.open(destination, mode) && file.write(text.data(), text.size()) && file.commit();
}

void AtomicFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
    m_failed = false;
}

} // namespace corvala::stub
