#pragma once

#include "app/cli/Command.h"

#include <memory>

namespace corvala::cli {

// "project-new": makes a project file from the inputs export takes: pictures,
// folders (with their subfolders when --recursive), style and show options,
// background and audio.
std::unique_ptr<Command> makeProjectNewCommand();

} // namespace corvala::cli
