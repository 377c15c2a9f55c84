/*
 * Writes a file under a temporary name beside its destination and moves it over the destination
 * only in commit, after the bytes are flushed and the descriptor closed. The calls go in the order
 * open, write (any number of times), then commit, with discard or the destructor undoing whatever
 * is left. The first failure is kept in m_error and makes every later step fail. For as long as
 * the temporary file exists, an interrupt-cleanup slot names it for removal.
 */
#include "base/AtomicFile.h"

#include "base/FileCalls.h"
#include "base/InterruptCleanup.h"

#include <cerrno>

namespace corvala::base {

namespace calls = file_calls;

AtomicFile::~AtomicFile()
{
    // An uncommitted temporary file is removed, and the destination is left untouched.
    discard();
}

mode_t AtomicFile::creationMode(mode_t requested)
{
    return calls::creationMode(requested);
}

void AtomicFile::fail(int error)
{
    if (m_error == 0) {
        // Only the first error is kept; an errno of 0 becomes EIO, so a failure is never recorded
        // as success.
        m_error = error != 0 ? error : EIO;
    }
}

bool AtomicFile::open(const std::string& destination, mode_t mode)
{
    // Reopening first drops any earlier temporary file and its slot.
    discard();
    m_error = 0;
    m_destination = destination;
    const std::size_t nameAt = calls::nameStart(destination);
    // "/a/b.txt" gives the prefix "/a/.b.txt.", in the destination's own folder, so that the
    // rename in commit stays within one folder.
    m_fd = calls::createTemp(destination.substr(0, nameAt) + "." + destination.substr(nameAt) + ".", m_temp);
    if (m_fd < 0) {
        fail(errno);
        m_temp.clear();
        return false;
    }
    m_cleanupSlot = registerInterruptCleanup(m_temp);
    // A failure here leaves the temporary file in place; a later commit or discard removes it.
    if (const int error = calls::takeOverMode(m_fd, destination, mode); error != 0) {
        fail(error);
    }
    return m_error == 0;
}

bool AtomicFile::write(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    // Loops because one write may take only part of the bytes.
    while (m_error == 0 && m_fd >= 0 && size > 0) {
        const long done = calls::writeSome(m_fd, bytes, size);
        if (done <= 0) {
            // A write that takes no bytes counts as ENOSPC, so the loop cannot spin forever.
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
    // The flush comes before the rename, so the name never points at bytes not yet on disk.
    if (calls::flushToDisk(m_fd) != 0) {
        fail(errno);
    }
    if (calls::closeFile(m_fd) != 0) {
        fail(errno);
    }
    // Reset even when close failed, so discard does not close the descriptor again.
    m_fd = -1;
    if (m_error == 0 && calls::replaceFile(m_temp, m_destination) != 0) {
        fail(errno);
    }
    if (m_error != 0) {
        discard();
        return false;
    }
    // Only now: a signal between the move and here removes a name that is gone.
    unregisterInterruptCleanup(m_cleanupSlot);
    m_cleanupSlot = -1;
    m_temp.clear();
    return true;
}

bool AtomicFile::save(const std::string& destination, const void* bytes, std::size_t size, mode_t mode)
{
    AtomicFile file;
    // Each step runs only if the one before it succeeded; on failure, the destructor of file
    // removes the temporary file.
    return file.open(destination, mode) && file.write(bytes, size) && file.commit();
}

void AtomicFile::discard()
{
    if (m_fd >= 0) {
        calls::closeFile(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        calls::removeFile(m_temp);
        m_temp.clear();
    }
    if (m_cleanupSlot >= 0) {
        unregisterInterruptCleanup(m_cleanupSlot);
        m_cleanupSlot = -1;
    }
}

} // namespace corvala::base
