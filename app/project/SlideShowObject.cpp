/*
 * Holds one image record. The constructor takes a process-wide id and reads the file's status at
 * once. When that read fails, the relocator is asked to rewrite the stored path, and the status is
 * read again there. Dimensions stay unknown until set.
 */
#include "app/project/SlideShowObject.h"

#include "app/project/FileStatus.h"
#include "app/project/PathRelocator.h"

#include <atomic>

namespace corvala::app {

namespace {

std::uint64_t nextRecordId()
{
    static std::atomic<std::uint64_t> last{0};
    // Pre-increment makes the first id 1, and the atomic keeps ids distinct across threads.
    return ++last;
}

// Status of path, or of the replacement the relocator finds for it.
bool readStatus(std::string& path, PathRelocator* relocator, FileStatus& status)
{
    if (FileStatus::read(path, status)) {
        return true;
    }
    // relocate edits path in place, so on success m_path itself holds the new location.
    return relocator != nullptr && relocator->relocate(path) && FileStatus::read(path, status);
}

} // namespace

SlideShowObject::SlideShowObject(std::string path, PathRelocator* relocator)
    : m_id(nextRecordId()), m_path(std::move(path)), m_relocator(relocator)
{
    refreshStatus();
}

void SlideShowObject::refreshStatus()
{
    FileStatus status;
    m_exists = readStatus(m_path, m_relocator, status);
    m_title = titleOf(m_path);
    // On failure the earlier times, size and checked flag are left as they were.
    if (m_exists) {
        m_modificationTime = status.modificationTime;
        m_creationTime = status.creationTime;
        m_size = status.size;
        m_statusChecked = true;
    }
}

bool SlideShowObject::getDimension(int& w, int& h) const
{
    if (!m_dimensionsKnown) {
        return false;
    }
    w = m_width;
    h = m_height;
    return true;
}

void SlideShowObject::setDimension(int w, int h)
{
    m_dimensionsKnown = true;
    m_width = w;
    m_height = h;
}

std::string SlideShowObject::titleOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // "/p/a.jpg" gives "a.jpg", and a path without any slash is its own title.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace corvala::app
