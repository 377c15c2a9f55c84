#pragma once

#include "app/builder/ExportProject.h"
#include "base/Result.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvala::video {

// Samples a second, per side, of a video's sound.
inline constexpr int soundRate = 48000;

// A whole sound file as 16-bit stereo at soundRate, interleaved, cut after
// maxFrames sample frames (no more of it can be heard in the video).
base::Result<std::vector<std::int16_t>> decodeSoundFile(const std::string& path, std::int64_t maxFrames);

// The two audio channels of a show, mixed as the player plays them but computed
// ahead of time: each channel's files and pauses follow one another, the list
// starts over when the channel repeats, and each channel has its volume and
// balance. Time is counted in sample frames from the start of the show, so the
// sound stays with the pictures whatever the speed of rendering.
class ShowSoundtrack {
public:
    // Decodes each file once, up to the given length; a file that cannot be read
    // is left out (as the player skips it) with a line in problems.
    ShowSoundtrack(const std::array<app::ExportProject::Channel, 2>& channels, std::int64_t lengthFrames,
                   std::vector<std::string>& problems);

    // Whether any channel has something to play (else the video needs no sound).
    bool hasSound() const { return m_hasSound; }
    // The mixed samples of frames [start, start + count) into out (stereo,
    // interleaved, 2 * count values).
    void render(std::int64_t start, std::size_t count, std::vector<std::int16_t>& out) const;

private:
    struct Segment {
        std::int64_t start = 0;
        std::int64_t length = 0;
        const std::vector<std::int16_t>* samples = nullptr; // null: a pause
    };
    struct Timeline {
        std::vector<Segment> segments;
        std::int64_t cycle = 0; // length of one pass through the list
        bool repeat = false;
        float left = 1.0f;
        float right = 1.0f;
    };
    void mix(const Timeline& timeline, std::int64_t start, std::size_t count, std::vector<float>& sum) const;

    std::vector<std::unique_ptr<std::vector<std::int16_t>>> m_sounds;
    Timeline m_timelines[2];
    bool m_hasSound = false;
};

} // namespace corvala::video
