#pragma once

#include <string>
#include <vector>

namespace corvala::cli {

// "simulate": compiles a show from picture sizes and a style, steps it without a
// display and prints, as JSON lines, the stage and what is on it after each frame.
int simulateCommand(const std::vector<std::string>& args);

} // namespace corvala::cli
