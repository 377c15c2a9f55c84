#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvala::saver {

// A file mapped read-only into memory. The player maps its own program file and
// hands each picture to its actor where it lies in the archive: pages are read
// when a picture is decoded. The system would drop them only when memory runs
// short, so until then every picture shown would stay in the process's resident
// memory; releasePages hands a decoded picture's pages back at once. A big
// archive then costs address space, not memory.
class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool open(const std::string& path);
    void close();
    const std::uint8_t* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    // Drops the pages holding these bytes (and the rest of the first and last
    // page) from the process's memory; they are read from the file again if
    // touched, so the bytes stay the same. Any thread; bytes outside the mapping
    // are left alone.
    void releasePages(const std::uint8_t* bytes, std::size_t size) const;

private:
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace corvala::saver
