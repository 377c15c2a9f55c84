#include "app/cli/InputFiles.h"

#include "app/cli/CommandFailure.h"
#include "base/InputFile.h"

#include <filesystem>

namespace corvala::cli {

base::Result<void> requireExisting(const std::vector<std::string>& paths)
{
    std::string missing;
    int count = 0;
    for (const std::string& path : paths) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            // An empty argument ("$UNSET") is named as one, not left as a blank.
            missing += (count++ == 0 ? "" : ", ") + (path.empty() ? std::string("'' (an empty name)") : path);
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
        return failureAt(ExitStatus::Failed, path, "no such file");
    }
    // Opened the way the readers open it: a pipe or a device is named for what it
    // is instead of stalling the command or feeding it without end.
    if (auto file = base::InputFile::open(path); !file) {
        return failure(ExitStatus::Failed, file.error().describe());
    }
    return {};
}

} // namespace corvala::cli
