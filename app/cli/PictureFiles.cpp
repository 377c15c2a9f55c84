/*
 * Expands a command's inputs into picture paths. A path that is not a folder passes through as
 * given. A folder adds its picture-named regular files; each folder's files are sorted with
 * naturalLess and appended in input order. naturalLess reads digit runs through digitRun, which
 * drops leading zeros so that a run's length, then its text, gives its numeric order.
 */
#include "app/cli/PictureFiles.h"

#include "app/cli/ShownText.h"
#include "base/PictureFormat.h"

#include <algorithm>
#include <filesystem>

namespace corvala::cli {

namespace {

namespace fs = std::filesystem;

// not_found comes from a status that follows a link whose target is gone.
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

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digit run that starts at i, without its leading zeros; i ends after it.
std::string_view digitRun(std::string_view text, std::size_t& i)
{
    // Skips zeros only while another digit follows, so "007" gives "7" and "000" gives "0".
    while (i + 1 < text.size() && text[i] == '0' && isDigit(text[i + 1])) {
        ++i;
    }
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    return text.substr(start, i - start);
}

} // namespace

bool naturalLess(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const std::string_view x = digitRun(a, i);
            const std::string_view y = digitRun(b, j);
            // Without leading zeros, a shorter run is a smaller number, and runs of equal length
            // order as text. Nothing is parsed, so long runs cannot overflow: "p2" against "p10"
            // compares "2" with "10" and stops at the lengths.
            if (x.size() != y.size()) {
                return x.size() < y.size();
            }
            if (x != y) {
                return x < y;
            }
            // The runs are equal numbers and i and j are already past them.
            continue;
        }
        if (a[i] != b[j]) {
            // Compared as unsigned so bytes above 127 sort after ASCII.
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        }
        ++i;
        ++j;
    }
    // One side ran out first: a string that is a prefix of the other comes first.
    if ((i < a.size()) != (j < b.size())) {
        return j < b.size();
    }
    // Equal as numbers ("p02", "p2"): byte order keeps the order strict.
    return a < b;
}

std::vector<std::string> collectPictureFiles(const std::vector<std::string>& inputs, bool recursive,
                                             std::string_view command)
{
    std::vector<std::string> files;
    for (const std::string& input : inputs) {
        std::error_code ec;
        // A missing or unreadable path is not a folder either, so it passes on for the command to
        // report.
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
            // status follows links, so a link to a picture is taken as the picture itself.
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
            // Unreadable subfolders are stepped over instead of ending the whole listing.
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
        // Sorts whole path strings, so in a recursive listing folder names take part in the order
        // too.
        std::sort(found.begin(), found.end(),
                  [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

} // namespace corvala::cli
