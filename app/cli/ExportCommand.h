#pragma once

#include <string>
#include <vector>

namespace corvala::cli {

// "export": builds a stand-alone show (.cvm, .scr or .exe) from picture files and
// folders, a style, a background and two audio channels; prints the build report
// and exits with the build status (0 built, 1 built with errors, 2 not built).
int exportCommand(const std::vector<std::string>& args);

} // namespace corvala::cli
