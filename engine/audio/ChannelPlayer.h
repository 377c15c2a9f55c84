#pragma once

#include "base/Result.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace corvala::audio {

// What the player of a channel reports about the file it plays.
struct PlayerEvent {
    enum class Kind { Ended, Failed };
    Kind kind = Kind::Ended;
    // Why the file cannot be played; Failed only.
    std::string reason = {};
};

// The operating system's part of a channel: it plays one file at a time at the
// show's volume (hundredths of a decibel, 0 full to -10000 silent) and balance
// (-10000 left only .. 10000 right only), and tells the end of the file or why it
// cannot be played. Everything else a channel does (its playlist, pauses,
// looping, which report concerns which track) is the same on every system and
// lives in Sequence and Track. The build compiles one implementation: GStreamer
// on Linux, DirectShow on Windows.
//
// A player is made, used and destroyed on one thread, the UI thread; it never
// waits for the sound except in waitUntilPlaying, which is for measurements.
class ChannelPlayer {
public:
    virtual ~ChannelPlayer() = default;

    // Stops what plays and starts the file from its beginning; the reason when it
    // cannot even start. A file that fails later reports it through nextEvent.
    // Nothing of the previous file is reported after this call.
    virtual base::Result<void> play(const std::string& path, long volume, long balance) = 0;
    // Stops the sound at once and lets go of the file.
    virtual void stop() = 0;
    // Applies at once to the file playing now.
    virtual void setVolume(long volume) = 0;
    // The next report about the current file, without waiting; none when there is
    // nothing new.
    virtual std::optional<PlayerEvent> nextEvent() = 0;
    // Waits up to the given time until the current file is playing.
    virtual bool waitUntilPlaying(std::chrono::milliseconds timeout) = 0;
};

// The system's player for one channel; the reason when the system's audio cannot
// be used at all (its library missing, no output).
base::Result<std::unique_ptr<ChannelPlayer>> createChannelPlayer();

} // namespace corvala::audio
