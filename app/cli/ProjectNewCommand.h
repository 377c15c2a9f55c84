#pragma once

#include <string>
#include <vector>

namespace corvala::cli {

// "project-new": makes a project file from the inputs export takes: pictures,
// folders (with their subfolders when --recursive), style and show options,
// background and audio.
int projectNewCommand(const std::vector<std::string>& args);

} // namespace corvala::cli
