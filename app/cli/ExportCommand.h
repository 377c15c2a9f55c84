#pragma once

#include "app/cli/Command.h"

#include <memory>

namespace corvala::cli {

// "export": pictures, folders or a project in, one show file out (see the command
// table for its help).
std::unique_ptr<Command> makeExportCommand();

} // namespace corvala::cli
