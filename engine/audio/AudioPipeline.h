#pragma once

#include "base/Result.h"
#include "engine/audio/GstRef.h"

#include <string>

typedef struct _GstElement GstElement;

namespace corvala::audio {

// The GStreamer side of a sequence: a playbin that plays one file at a time and
// the audiopanorama element inside it that sets the balance. Both references
// belong to whoever asked for the pipeline.
struct AudioPipeline {
    GstObjectPtr<GstElement> playbin;
    GstObjectPtr<GstElement> panorama;
};

// Loads and initialises GStreamer once per process; the reason when it cannot.
base::Result<void> initAudioSystem();

// Builds a stopped playbin that plays audio only, through the balance stage, into
// the sink of audioSinkDescription() (AudioOutput.h). The reason when GStreamer, an element or
// the sink description is missing or broken.
base::Result<AudioPipeline> createAudioPipeline();

// Volume in hundredths of a decibel (0 full, -10000 silent; clamped to that range)
// as the linear factor 10^(volume / 2000).
double linearVolume(long volume);

// Balance -10000 (left only) .. 10000 (right only) as the audiopanorama value that,
// with the simple method, attenuates the opposite side by |balance| / 100 dB:
// that method scales the opposite side by 1 - |panorama|.
float panoramaForBalance(long balance);

} // namespace corvala::audio
