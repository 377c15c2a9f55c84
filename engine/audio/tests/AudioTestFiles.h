#pragma once

// Small sound files made on the spot for the audio tests and benchmarks, and the
// capture output that lets a test read back what a sequence played.

#include "engine/audio/GstRef.h"
#include "engine/audio/tests/SoundFiles.h"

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

// Sets CORVALA_AUDIO_SINK for the lifetime of the object.
class ScopedAudioSink {
public:
    explicit ScopedAudioSink(const std::string& description) { setenv("CORVALA_AUDIO_SINK", description.c_str(), 1); }
    ~ScopedAudioSink() { unsetenv("CORVALA_AUDIO_SINK"); }
    ScopedAudioSink(const ScopedAudioSink&) = delete;
    ScopedAudioSink& operator=(const ScopedAudioSink&) = delete;
};

} // namespace corvala::audio::fixtures
