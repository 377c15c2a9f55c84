/*
 * Fills a FileStatus from stat(), turning its modification and status-change times into
 * nanoseconds.
 */
#include "app/project/FileStatus.h"

#include <sys/stat.h>

namespace corvala::app {

bool FileStatus::read(const std::string& path, FileStatus& status)
{
    struct stat st {};
    // An empty path is refused without calling stat.
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        return false;
    }
    // For example, 2 s and 5 ns give 2000000005.
    auto nanos = [](const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; };
    status.modificationTime = nanos(st.st_mtim);
    status.creationTime = nanos(st.st_ctim);
    status.size = static_cast<std::int64_t>(st.st_size);
    status.isDirectory = S_ISDIR(st.st_mode);
    return true;
}

} // namespace corvala::app
