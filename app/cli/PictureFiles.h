#pragma once

#include <string>
#include <vector>

namespace corvala::cli {

// The pictures a command was given: files as they are (whatever they hold: the
// command reports those it cannot read), folders as the files in them that carry
// a picture extension of the picture-format table, in name order, with their
// subfolders when recursive.
std::vector<std::string> collectPictureFiles(const std::vector<std::string>& inputs, bool recursive);

} // namespace corvala::cli
