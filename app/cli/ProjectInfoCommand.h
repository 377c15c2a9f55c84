#pragma once

#include "app/cli/Command.h"

#include <memory>

namespace corvala::cli {

// "project-info PROJECT.cpj": prints a project's pictures, folders, audio,
// background and show, in words or as JSON.
std::unique_ptr<Command> makeProjectInfoCommand();

} // namespace corvala::cli
