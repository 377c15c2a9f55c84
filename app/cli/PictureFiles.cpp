#include "app/cli/PictureFiles.h"

#include "base/PictureFormat.h"

#include <algorithm>
#include <filesystem>

namespace corvala::cli {

namespace fs = std::filesystem;

std::vector<std::string> collectPictureFiles(const std::vector<std::string>& inputs, bool recursive)
{
    std::vector<std::string> files;
    for (const std::string& input : inputs) {
        std::error_code ec;
        if (!fs::is_directory(input, ec)) {
            files.push_back(input);
            continue;
        }
        std::vector<std::string> found;
        const auto add = [&found](const fs::directory_entry& entry) {
            std::error_code fileError;
            if (entry.is_regular_file(fileError) && base::hasPictureExtension(entry.path().native())) {
                found.push_back(entry.path().string());
            }
        };
        // Listed with error codes throughout: a folder that changes or cannot be
        // read while it is listed ends its listing, nothing more.
        if (recursive) {
            fs::recursive_directory_iterator it(input, fs::directory_options::skip_permission_denied, ec);
            for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
                add(*it);
            }
        } else {
            fs::directory_iterator it(input, ec);
            for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
                add(*it);
            }
        }
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

} // namespace corvala::cli
