/*
 * Maps a whole regular file read-only and privately, and lets any caller drop the resident pages
 * behind a range of its bytes. Both open and the destructor first close any earlier mapping, so an
 * object holds at most one mapping at a time.
 */
#include "saver/MappedFile.h"

#include <algorithm>
#include <cstdint>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvala::saver {

MappedFile::~MappedFile()
{
    close();
}

bool MappedFile::open(const std::string& path)
{
    close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    // Empty and non-regular files are refused, since a zero-length mapping cannot be made.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
        ::close(fd);
        return false;
    }
    void* map = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd); // the mapping keeps the file
    if (map == MAP_FAILED) {
        return false;
    }
    m_data = static_cast<const std::uint8_t*>(map);
    m_size = static_cast<std::size_t>(info.st_size);
    return true;
}

void MappedFile::releasePages(const std::uint8_t* bytes, std::size_t size) const
{
    // The range is checked as an offset against m_size - size, not as bytes + size, so a huge size
    // cannot wrap around the sum.
    if (m_data == nullptr || bytes < m_data || size == 0 || size > m_size ||
        static_cast<std::size_t>(bytes - m_data) > m_size - size) {
        return;
    }
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // The mapping starts on a page, so rounding outwards stays inside it.
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(bytes) / page * page;
    // With 4096-byte pages, bytes at offset 5000 and size 3000 give first at offset 4096 and end
    // at offset 8000 rounded up to 8192, so one page is dropped.
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(bytes) + size + page - 1) / page * page;
    const std::uintptr_t mappingEnd = (reinterpret_cast<std::uintptr_t>(m_data) + m_size + page - 1) / page * page;
    // Private and never written: the pages come back from the file unchanged.
    ::madvise(reinterpret_cast<void*>(first), std::min(end, mappingEnd) - first, MADV_DONTNEED);
}

void MappedFile::close()
{
    if (m_data != nullptr) {
        ::munmap(const_cast<std::uint8_t*>(m_data), m_size);
    }
    // Reset even when nothing was mapped, so a second close or the destructor does nothing.
    m_data = nullptr;
    m_size = 0;
}

} // namespace corvala::saver
