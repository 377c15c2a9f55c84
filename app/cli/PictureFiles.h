#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvala::cli {

// The pictures a command was given: files as they are (whatever they hold: the
// command reports those it cannot read), folders as the files in them that carry
// a picture extension of the picture-format table, in natural name order, with their
// subfolders when recursive. Only regular files are taken from a folder: a pipe,
// socket or device named like a picture would stall whoever reads it, so each is
// left out with a line on standard error that names the command.
// Name order as people count: a run of digits compares as the number it is, so
// p2 comes before p10 and IMG_9 before IMG_10; everything else byte by byte.
bool naturalLess(std::string_view a, std::string_view b);

std::vector<std::string> collectPictureFiles(const std::vector<std::string>& inputs, bool recursive,
                                             std::string_view command);

} // namespace corvala::cli
