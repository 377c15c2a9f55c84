#pragma once

// Small sound files made on the spot for the audio tests and benchmarks, and the
// capture output that lets a test read back what a sequence played.

#include "engine/audio/GstRef.h"

#include <gst/gst.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace corvala::audio::fixtures {

// A private folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvala-audio-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// A 16-bit PCM WAV file of a sine wave at the given peak (0..1), the same on every
// channel.
inline void writeSineWav(const std::string& path, std::chrono::milliseconds length, int channels = 2, int rate = 16000,
                         double peak = 0.5, double frequency = 440.0)
{
    const auto frames = static_cast<std::uint32_t>(rate * length.count() / 1000);
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::vector<unsigned char> bytes;
    auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    };
    auto tag = [&](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * channels * 2), 4);
    put(static_cast<std::uint32_t>(channels * 2), 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const double value = peak * std::sin(2.0 * std::numbers::pi * frequency * frame / rate);
        const auto sample = static_cast<std::int16_t>(std::lround(value * 32767.0));
        for (int channel = 0; channel < channels; ++channel)
            put(static_cast<std::uint16_t>(sample), 2);
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs a gst-launch description to its end; false on an error or after 20 s.
inline bool runPipeline(const std::string& description)
{
    gst_init(nullptr, nullptr);
    GError* raw = nullptr;
    const base::GObjectPtr<GstElement> pipeline(gst_parse_launch(description.c_str(), &raw));
    const GErrorPtr error(raw);
    if (!pipeline || error)
        return false;
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    const base::GObjectPtr<GstBus> bus(gst_element_get_bus(pipeline.get()));
    const GstMessagePtr message(gst_bus_timed_pop_filtered(
        bus.get(), 20 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)));
    const bool ok = message && GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_EOS;
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    return ok;
}

// Encodes a sine wave of the given length with an encoder chain such as
// "lamemp3enc" or "vorbisenc ! oggmux".
inline bool encodeSine(const std::string& path, const std::string& encoder, std::chrono::milliseconds length,
                       int rate = 44100)
{
    const long samples = static_cast<long>(rate) * length.count() / 1000;
    return runPipeline("audiotestsrc wave=sine volume=0.5 samplesperbuffer=" + std::to_string(rate / 100) +
                       " num-buffers=" + std::to_string(samples / (rate / 100)) +
                       " ! audio/x-raw,rate=" + std::to_string(rate) + ",channels=2 ! audioconvert ! " + encoder +
                       " ! filesink location=\"" + path + "\"");
}

// An output that writes what the pipeline plays as interleaved stereo 32-bit
// floats to a file, appending track after track. Unbuffered, so that a test can
// watch the file grow while a track plays. With Sync::RealTime it plays at the
// pace of the clock, like a sound card; otherwise as fast as it can decode.
enum class Sync { RealTime, AsFastAsPossible };

inline std::string captureSink(const std::string& path, Sync sync)
{
    return "audioconvert ! audio/x-raw,format=F32LE,channels=2 ! filesink append=true "
           "buffer-mode=unbuffered sync=" +
           std::string(sync == Sync::RealTime ? "true" : "false") + " location=\"" + path + "\"";
}

inline std::uintmax_t fileSize(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

inline std::vector<float> readFloats(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<float> samples(fileSize(path) / sizeof(float));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    return samples;
}

// Bytes of interleaved stereo floats the capture writes for a stretch of audio.
inline std::uintmax_t capturedBytes(std::chrono::milliseconds length, int rate = 16000)
{
    return static_cast<std::uintmax_t>(rate) * length.count() / 1000 * 2 * sizeof(float);
}

// How many lines of a log mention the given text.
inline std::ptrdiff_t linesContaining(const std::string& text, const std::string& part)
{
    std::ptrdiff_t count = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (text.substr(start, end - start).find(part) != std::string::npos)
            ++count;
        start = end + 1;
    }
    return count;
}

// Sets CORVALA_AUDIO_SINK for the lifetime of the object.
class ScopedAudioSink {
public:
    explicit ScopedAudioSink(const std::string& description) { setenv("CORVALA_AUDIO_SINK", description.c_str(), 1); }
    ~ScopedAudioSink() { unsetenv("CORVALA_AUDIO_SINK"); }
    ScopedAudioSink(const ScopedAudioSink&) = delete;
    ScopedAudioSink& operator=(const ScopedAudioSink&) = delete;
};

} // namespace corvala::audio::fixtures
