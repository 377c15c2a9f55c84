#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvala::saver {

// A file mapped read-only into memory. The player maps its own program file and
// hands each picture to its actor where it lies in the archive: pages are read
// when a picture is decoded and can be dropped again by the system, so a big
// archive costs address space, not memory.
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

private:
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace corvala::saver
