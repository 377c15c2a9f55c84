#include "engine/audio/AudioLog.h"

#include <cstdio>
#include <string>

namespace corvala::audio {

void logAudioLine(std::string_view text)
{
    std::string line = "corvala audio: ";
    line.reserve(line.size() + text.size() + 1);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        line += (byte < 0x20 || byte == 0x7f) ? '?' : c;
    }
    line += '\n';
    // One write, so that lines from several threads or processes never interleave.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace corvala::audio
