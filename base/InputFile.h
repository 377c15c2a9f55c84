#pragma once

#include "base/Result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace corvala::base {

// A file opened for reading the way every reader of outside input must open it.
// It is opened without blocking, so that a named pipe or a device given in
// place of a file cannot stall the program, and it is refused unless it is a
// regular file: a folder, pipe, socket or device gives a clear error instead
// of a hang, an exception or an unbounded read. Reads are bounded by the size
// the file had when it was opened.
class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    static Result<InputFile> open(const std::string& path);

    int fd() const { return m_fd; }
    std::uint64_t size() const { return m_size; }
    // Up to size bytes from offset (fewer at the end of the file or on a read
    // error; never past the size the file had when opened).
    std::size_t readAt(std::uint64_t offset, void* data, std::size_t size) const;

private:
    void close();

    int m_fd = -1;
    std::uint64_t m_size = 0;
};

// The whole of a regular file, refused when it is larger than limit bytes.
Result<std::vector<std::uint8_t>> readWholeFile(const std::string& path, std::uint64_t limit);

} // namespace corvala::base
