#pragma once

#include "app/cli/Command.h"

#include <memory>

namespace corvala::cli {

// "styles": the built-in and user styles, with their descriptions, in the order
// --style finds them by name.
std::unique_ptr<Command> makeStylesCommand();

} // namespace corvala::cli
