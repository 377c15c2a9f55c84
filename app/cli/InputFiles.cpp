#include "app/cli/InputFiles.h"

#include "app/cli/ExitStatus.h"

#include <filesystem>
#include <fstream>

namespace corvala::cli {

base::Result<void> requireExisting(const std::vector<std::string>& paths)
{
    std::string missing;
    int count = 0;
    for (const std::string& path : paths) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            missing += (count++ == 0 ? "" : ", ") + path;
        }
    }
    if (count == 0) {
        return {};
    }
    return failure(ExitStatus::Failed,
                   (count == 1 ? "no such file or folder: " : "no such files or folders: ") + missing);
}

base::Result<void> requireReadableFile(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return failure(ExitStatus::Failed, "no such file: " + path);
    }
    if (std::filesystem::is_directory(path, ec)) {
        return failure(ExitStatus::Failed, path + " is a folder");
    }
    if (!std::ifstream(path, std::ios::binary)) {
        return failure(ExitStatus::Failed, "cannot read " + path);
    }
    return {};
}

} // namespace corvala::cli
