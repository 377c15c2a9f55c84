#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace corvala::cli {

// The pictures a command was given: files as they are (whatever they hold: the
// command reports those it cannot read), folders as the files in them that
// accept takes, in name order, with their subfolders when recursive.
std::vector<std::string> collectPictureFiles(const std::vector<std::string>& inputs, bool recursive,
                                             bool (*accept)(const std::filesystem::path&));

} // namespace corvala::cli
