#pragma once

#include "app/cli/Command.h"

#include <memory>

namespace corvala::cli {

// "simulate": compiles and steps a show of pictures of given sizes without a
// display and prints, as JSON lines, what is on stage after every frame.
std::unique_ptr<Command> makeSimulateCommand();

} // namespace corvala::cli
