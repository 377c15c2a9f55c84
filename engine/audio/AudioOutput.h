#pragma once

#include "base/Result.h"

#include <functional>
#include <string>
#include <vector>

namespace corvala::audio {

// Which of the system's audio outputs a show plays into, chosen once per
// process. Every track of a looping channel builds its output anew; left to
// GStreamer's automatic sink, each of those builds probes every output again,
// and on a machine without a sound card every probe makes the sound libraries
// print their errors, without end. Here the outputs are probed once, the first
// that opens is kept, and when none opens the reason is given once and audio
// stays off for the rest of the run.

// The first candidate that opens, in the order given; an error naming them all
// when none does.
base::Result<std::string> chooseAudioOutput(const std::vector<std::string>& candidates,
                                            const std::function<bool(const std::string&)>& opens);

// The gst-launch description of the output: CORVALA_AUDIO_SINK when set, else
// the system's audio sink that opens, by rank, found on the first call and kept.
base::Result<std::string> audioSinkDescription();

} // namespace corvala::audio
