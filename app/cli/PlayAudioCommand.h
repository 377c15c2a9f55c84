#pragma once

#include "app/cli/Command.h"

#include <memory>

namespace corvala::cli {

// "play-audio": plays sound files as one audio channel of a show would.
std::unique_ptr<Command> makePlayAudioCommand();

} // namespace corvala::cli
