#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace corvala::audio::fixtures {

// One stretch of sound in a recording, between silences.
struct Burst {
    std::size_t startFrame = 0;
    // From the first sound to the last, gaps included.
    std::size_t frames = 0;
    // The frames that sound: what was heard of the files.
    std::size_t sounding = 0;
    // Root mean square of each side while it sounds (a gap where the output ran
    // late is left out), full scale 1.
    double left = 0;
    double right = 0;

    // How long it sounds, gaps left out.
    std::chrono::milliseconds length() const;
};

// The recording of everything the sound output played (16-bit stereo at 48 kHz,
// made by with-sound-output.sh), which grows while the test runs. A test marks
// where it starts and reads the stretches of sound played after the mark.
class SoundCapture {
public:
    static constexpr int rate = 48000;

    SoundCapture();
    // False when the test runs without a recorded output.
    bool available() const { return !m_path.empty(); }
    // The recording's length now, in frames.
    std::size_t mark() const;
    // The stretches of sound after the mark, once all the sound played so far has
    // reached the recording. A stretch ends at a silence of the given length.
    std::vector<Burst> burstsSince(std::size_t mark, std::chrono::milliseconds gap) const;
    // The recording after the mark, waiting for nothing.
    std::vector<std::int16_t> samplesSince(std::size_t mark) const;

private:
    std::wstring m_path;
};

std::vector<Burst> findBursts(const std::vector<std::int16_t>& samples, std::chrono::milliseconds gap);
// Neighbouring stretches of the same level (within 15 %) as one: on a busy
// machine Wine's output runs late now and then and breaks a file's sound apart.
std::vector<Burst> joinEqualLevels(const std::vector<Burst>& bursts);

} // namespace corvala::audio::fixtures
