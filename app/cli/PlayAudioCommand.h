#pragma once

#include <string>
#include <vector>

namespace corvala::cli {

// "play-audio": plays sound files as one audio channel of a show, through the
// engine's mixer, stepped as the animator steps it; until the playlist ends, or
// for --seconds. Exit status 0, 1 when audio cannot run, 2 on a wrong argument.
int playAudioCommand(const std::vector<std::string>& args);

} // namespace corvala::cli
