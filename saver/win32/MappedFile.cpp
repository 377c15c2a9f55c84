#include "saver/MappedFile.h"

#include "base/win32/WidePath.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace corvala::saver {

MappedFile::~MappedFile()
{
    close();
}

bool MappedFile::open(const std::string& path)
{
    close();
    const std::wstring wide = base::win32::widePath(path);
    if (wide.empty()) {
        return false;
    }
    // Others may read the file (and the running program is one of them), but
    // nobody may change it while it is mapped.
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    LARGE_INTEGER size{};
    const bool regular = ::GetFileType(file) == FILE_TYPE_DISK && ::GetFileSizeEx(file, &size) != 0;
    if (!regular || size.QuadPart <= 0 || static_cast<std::uint64_t>(size.QuadPart) > SIZE_MAX) {
        ::CloseHandle(file);
        return false;
    }
    const HANDLE mapping = ::CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    ::CloseHandle(file); // the mapping keeps the file
    if (mapping == nullptr) {
        return false;
    }
    const void* view = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    ::CloseHandle(mapping); // and the view keeps the mapping
    if (view == nullptr) {
        return false;
    }
    m_data = static_cast<const std::uint8_t*>(view);
    m_size = static_cast<std::size_t>(size.QuadPart);
    return true;
}

void MappedFile::releasePages(const std::uint8_t* bytes, std::size_t size) const
{
    if (m_data == nullptr || bytes < m_data || size == 0 || size > m_size ||
        static_cast<std::size_t>(bytes - m_data) > m_size - size) {
        return;
    }
    SYSTEM_INFO system{};
    ::GetSystemInfo(&system);
    const std::uintptr_t page = system.dwPageSize;
    // The view starts on a page, so rounding outwards stays inside it.
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(bytes) / page * page;
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(bytes) + size + page - 1) / page * page;
    const std::uintptr_t viewEnd = (reinterpret_cast<std::uintptr_t>(m_data) + m_size + page - 1) / page * page;
    // Unlocking pages that were never locked takes them out of the process's
    // working set; read-only file pages come back from the file unchanged.
    ::VirtualUnlock(reinterpret_cast<void*>(first), std::min(end, viewEnd) - first);
}

void MappedFile::close()
{
    if (m_data != nullptr) {
        ::UnmapViewOfFile(m_data);
    }
    m_data = nullptr;
    m_size = 0;
}

} // namespace corvala::saver
