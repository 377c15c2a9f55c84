#pragma once

#include "app/cli/Command.h"

#include <memory>

namespace corvala::cli {

// "render": plays a show of picture files offscreen and writes its frames as PNG
// files.
std::unique_ptr<Command> makeRenderCommand();

} // namespace corvala::cli
