/*
 * Reads the raw recording named by the CORVALA_SOUND_CAPTURE environment variable as interleaved
 * 16-bit stereo frames of four bytes each, and finds the stretches of sound in it. A test takes
 * mark() as a frame count, and later reads the frames after it with samplesSince(). findBursts()
 * splits those samples at silences of a given length into Bursts with RMS levels. burstsSince()
 * polls the growing file with findBursts() until it has caught up. joinEqualLevels() merges
 * neighbouring Bursts of similar level.
 */
#include "engine/audio/win32/tests/SoundCapture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace corvala::audio::fixtures {

namespace {

using namespace std::chrono_literals;

// Below this a sample is silence: dither and the resampler's rounding stay under it.
constexpr int silence = 8;

// A frame counts as silent only when both its left sample and its right sample are within ±8.
bool silent(const std::vector<std::int16_t>& samples, std::size_t frame)
{
    return std::abs(samples[2 * frame]) <= silence && std::abs(samples[2 * frame + 1]) <= silence;
}

} // namespace

std::chrono::milliseconds Burst::length() const
{
    return std::chrono::milliseconds(sounding * 1000 / SoundCapture::rate);
}

std::vector<Burst> findBursts(const std::vector<std::int16_t>& samples, std::chrono::milliseconds gap)
{
    // For example, a 150 ms gap at 48000 frames per second is 7200 frames.
    const auto gapFrames = static_cast<std::size_t>(gap.count()) * SoundCapture::rate / 1000;
    std::vector<Burst> bursts;
    const std::size_t frames = samples.size() / 2;
    std::size_t frame = 0;
    while (frame < frames) {
        while (frame < frames && silent(samples, frame))
            ++frame;
        if (frame == frames)
            break;
        Burst burst;
        burst.startFrame = frame;
        std::size_t last = frame;
        double left = 0;
        double right = 0;
        // Silent frames inside the gap widen the burst but add nothing to sounding or to the sums
        // of squares. The burst ends once gapFrames frames have passed without sound.
        for (; frame < frames && frame - last < gapFrames; ++frame) {
            if (silent(samples, frame))
                continue;
            last = frame;
            ++burst.sounding;
            left += static_cast<double>(samples[2 * frame]) * samples[2 * frame];
            right += static_cast<double>(samples[2 * frame + 1]) * samples[2 * frame + 1];
        }
        // The trailing silence is excluded, so frames ends on the last frame that sounded.
        burst.frames = last + 1 - burst.startFrame;
        // sounding is at least 1, because the burst starts on a sounding frame. Dividing by 32768
        // puts full scale at 1.
        burst.left = std::sqrt(left / static_cast<double>(burst.sounding)) / 32768.0;
        burst.right = std::sqrt(right / static_cast<double>(burst.sounding)) / 32768.0;
        bursts.push_back(burst);
    }
    return bursts;
}

std::vector<Burst> joinEqualLevels(const std::vector<Burst>& bursts)
{
    std::vector<Burst> joined;
    for (const Burst& burst : bursts) {
        // The tolerance is 15 % of the earlier burst's level. Levels of 0.5 and 0.45 join, since
        // 0.05 ≤ 0.075; levels of 0.5 and 0.25 stay apart.
        if (!joined.empty() && std::abs(joined.back().left - burst.left) <= 0.15 * joined.back().left &&
            std::abs(joined.back().right - burst.right) <= 0.15 * joined.back().right) {
            Burst& into = joined.back();
            const double a = static_cast<double>(into.sounding);
            const double b = static_cast<double>(burst.sounding);
            // The merged level is the RMS weighted by each burst's sounding frames.
            into.left = std::sqrt((into.left * into.left * a + burst.left * burst.left * b) / (a + b));
            into.right = std::sqrt((into.right * into.right * a + burst.right * burst.right * b) / (a + b));
            into.sounding += burst.sounding;
            // The merged span runs from the first burst's start to the second burst's end, with
            // the gap between them included.
            into.frames = burst.startFrame + burst.frames - into.startFrame;
            continue;
        }
        joined.push_back(burst);
    }
    return joined;
}

SoundCapture::SoundCapture()
{
    if (const wchar_t* path = _wgetenv(L"CORVALA_SOUND_CAPTURE"))
        m_path = path;
}

std::size_t SoundCapture::mark() const
{
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(m_path, error);
    // A missing or unreadable file reads as 0 frames. A trailing partial frame is dropped.
    return error ? 0 : static_cast<std::size_t>(bytes / 4);
}

std::vector<std::int16_t> SoundCapture::samplesSince(std::size_t mark) const
{
    std::ifstream in{std::filesystem::path(m_path), std::ios::binary};
    in.seekg(static_cast<std::streamoff>(mark) * 4);
    // A short read leaves fewer samples than this, so the vector is resized to what gcount()
    // reports.
    std::vector<std::int16_t> samples((this->mark() - mark) * 2);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    samples.resize(static_cast<std::size_t>(in.gcount()) / 2);
    return samples;
}

// The output and the recorder hold back a little of the sound: the recording is
// read once it has gone on for half a second past the call and a quarter of a
// second past the last sound, or after 5 s.
std::vector<Burst> SoundCapture::burstsSince(std::size_t mark, std::chrono::milliseconds gap) const
{
    const std::size_t now = this->mark() - mark;
    constexpr std::size_t lag = rate / 2;
    constexpr std::size_t quiet = rate / 4;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    for (;;) {
        std::vector<std::int16_t> samples = samplesSince(mark);
        std::vector<Burst> bursts = findBursts(samples, gap);
        const std::size_t frames = samples.size() / 2;
        const std::size_t end = bursts.empty() ? 0 : bursts.back().startFrame + bursts.back().frames;
        // At 48000 frames per second, lag is 24000 frames and quiet is 12000 frames.
        if ((frames >= now + lag && frames >= end + quiet) || std::chrono::steady_clock::now() > deadline)
            return bursts;
        std::this_thread::sleep_for(20ms);
    }
}

} // namespace corvala::audio::fixtures
