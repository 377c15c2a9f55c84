#pragma once

#include <cstdint>
#include <string>

namespace corvala::app {

// What the project keeps of a file's status: its times (nanoseconds since the
// epoch) and its size. The creation time is the file's status-change time, the
// nearest thing every Linux file system reports.
struct FileStatus {
    std::int64_t modificationTime = 0;
    std::int64_t creationTime = 0;
    std::int64_t size = 0;
    bool isDirectory = false;

    // False, leaving status unchanged, when the path cannot be examined.
    static bool read(const std::string& path, FileStatus& status);
};

} // namespace corvala::app
