#include "base/AtomicFile.h"

#include "base/InterruptCleanup.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace corvala::base {

AtomicFile::~AtomicFile()
{
    discard();
}

mode_t AtomicFile::creationMode(mode_t requested)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return requested & ~mask;
}

void AtomicFile::fail(int error)
{
    if (m_error == 0) {
        m_error = error != 0 ? error : EIO;
    }
}

bool AtomicFile::open(const std::string& destination, mode_t mode)
{
    discard();
    m_error = 0;
    m_destination = destination;
    const std::size_t slash = destination.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : destination.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? destination : destination.substr(slash + 1);
    m_temp = folder + "." + name + ".XXXXXX";
    m_fd = ::mkstemp(m_temp.data());
    if (m_fd < 0) {
        fail(errno);
        m_temp.clear();
        return false;
    }
    m_cleanupSlot = registerInterruptCleanup(m_temp);
    struct stat existing {};
    if (::stat(destination.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        mode = existing.st_mode & 07777;
        // Only root or the owner may hand a file to another; a user replacing his
        // own file keeps it anyway, so a refusal here changes nothing.
        [[maybe_unused]] const int ignored = ::fchown(m_fd, existing.st_uid, existing.st_gid);
    }
    if (::fchmod(m_fd, mode) != 0) {
        fail(errno);
    }
    return m_error == 0;
}

bool AtomicFile::write(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (m_error == 0 && m_fd >= 0 && size > 0) {
        const ssize_t done = ::write(m_fd, bytes, size);
        if (done < 0 && errno == EINTR) {
            continue;
        }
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
    if (m_fd < 0 || m_error != 0) {
        discard();
        return false;
    }
    if (::fsync(m_fd) != 0) {
        fail(errno);
    }
    if (::close(m_fd) != 0) {
        fail(errno);
    }
    m_fd = -1;
    if (m_error == 0 && std::rename(m_temp.c_str(), m_destination.c_str()) != 0) {
        fail(errno);
    }
    if (m_error != 0) {
        discard();
        return false;
    }
    // Only now: a signal between the rename and here removes a name that is gone.
    unregisterInterruptCleanup(m_cleanupSlot);
    m_cleanupSlot = -1;
    m_temp.clear();
    return true;
}

bool AtomicFile::save(const std::string& destination, const void* bytes, std::size_t size, mode_t mode)
{
    AtomicFile file;
    return file.open(destination, mode) && file.write(bytes, size) && file.commit();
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
    if (m_cleanupSlot >= 0) {
        unregisterInterruptCleanup(m_cleanupSlot);
        m_cleanupSlot = -1;
    }
}

} // namespace corvala::base
