#pragma once

// Driving a channel in a test as the animator drives it in a show: tracks added
// with their levels, then stepped every few milliseconds. Shared by the GStreamer
// and the DirectShow playback tests.

#include "base/ResourceLocation.h"
#include "engine/audio/Sequence.h"
#include "engine/audio/Track.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace corvala::audio::fixtures {

inline Track& addTrack(Sequence& sequence, const std::string& path, long volume = 0, long balance = 0)
{
    auto track = std::make_unique<Track>(base::ResourceLocation(path));
    track->setVolume(volume);
    track->setBalance(balance);
    Track& ref = *track;
    sequence.addTrack(std::move(track));
    return ref;
}

// Steps the sequence until the condition holds; false after 20 s.
template <typename Condition> bool stepUntil(Sequence& sequence, Condition done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        sequence.executeFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline bool playToEnd(Sequence& sequence)
{
    return stepUntil(sequence, [&] { return !sequence.executeFrame(); });
}

} // namespace corvala::audio::fixtures
