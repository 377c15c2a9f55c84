#pragma once

#include <string>
#include <vector>

namespace corvala::cli {

// "project-info": prints what a project file holds: its pictures, folders, audio
// channels, background and show parameters.
int projectInfoCommand(const std::vector<std::string>& args);

} // namespace corvala::cli
