#include "app/cli/PictureFiles.h"

#include "app/cli/ShownText.h"
#include "base/PictureFormat.h"

#include <algorithm>
#include <filesystem>

namespace corvala::cli {

namespace {

namespace fs = std::filesystem;

const char* kindWords(fs::file_type type)
{
    switch (type) {
    case fs::file_type::fifo:
        return "a named pipe";
    case fs::file_type::socket:
        return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
        return "a device";
    case fs::file_type::not_found:
        return "a link to nothing";
    default:
        return "not a regular file";
    }
}

} // namespace

std::vector<std::string> collectPictureFiles(const std::vector<std::string>& inputs, bool recursive,
                                             std::string_view command)
{
    std::vector<std::string> files;
    for (const std::string& input : inputs) {
        std::error_code ec;
        if (!fs::is_directory(input, ec)) {
            files.push_back(input);
            continue;
        }
        std::vector<std::string> found;
        const auto add = [&found, command](const fs::directory_entry& entry) {
            if (!base::hasPictureExtension(entry.path().native())) {
                return;
            }
            std::error_code fileError;
            const fs::file_status status = entry.status(fileError);
            if (fs::is_regular_file(status)) {
                found.push_back(entry.path().string());
            } else if (!fs::is_directory(status)) {
                printError(command,
                           "skipped " + entry.path().string() + ": " + kindWords(status.type()) + ", not a file");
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
