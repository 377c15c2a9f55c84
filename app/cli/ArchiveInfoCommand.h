#pragma once

#include "app/cli/Command.h"

#include <memory>

namespace corvala::cli {

// "archive-info FILE": lists what a show archive (.cvm, or the one inside a .scr
// or .exe) holds, in words or as JSON.
std::unique_ptr<Command> makeArchiveInfoCommand();

} // namespace corvala::cli
