#pragma once

#include <string>
#include <vector>

namespace corvala::cli {

// "render": compiles a show from picture files and folders, plays it offscreen
// frame by frame at its frame rate and writes the frames as PNG files, so a show
// can be seen without the authoring application.
int renderCommand(const std::vector<std::string>& args);

} // namespace corvala::cli
