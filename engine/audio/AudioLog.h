#pragma once

#include <string_view>

namespace corvala::audio {

// Writes one line "corvala audio: <text>" to standard error. Control characters
// (a file name may hold a line break) become '?' so that one problem is always
// exactly one line of the log.
void logAudioLine(std::string_view text);

} // namespace corvala::audio
