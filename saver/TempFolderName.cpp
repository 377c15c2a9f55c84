/*
 * Builds the prefix of a player's temporary folder name from a process id and reads the id back
 * out of such a name.
 */
#include "saver/TempFolderName.h"

#include <charconv>
#include <string_view>

namespace corvala::saver {

namespace {
constexpr std::string_view folderPrefix = "corvala-saver-";
}

std::string tempFolderPrefixFor(unsigned long processId)
{
    return std::string(folderPrefix) + std::to_string(processId) + "-";
}

unsigned long tempFolderOwner(const std::string& name)
{
    if (name.rfind(folderPrefix, 0) != 0) {
        return 0;
    }
    unsigned long pid = 0;
    const char* first = name.data() + folderPrefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, pid);
    // A name counts only when digits follow the prefix at once and a dash follows them:
    // "corvala-saver-12-ab" gives 12, while "corvala-saver-12" or an id too large for unsigned
    // long gives 0.
    return error == std::errc() && end != first && end != last && *end == '-' ? pid : 0;
}

} // namespace corvala::saver
