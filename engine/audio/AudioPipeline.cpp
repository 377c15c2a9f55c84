#include "engine/audio/AudioPipeline.h"

#include "engine/audio/AudioOutput.h"

#include "engine/audio/GstApi.h"

#include <algorithm>
#include <cmath>

namespace corvala::audio {

base::Result<void> initAudioSystem()
{
    if (auto loaded = loadGstApi(); !loaded)
        return base::Error{"GStreamer cannot be loaded: " + loaded.message()};
    GError* raw = nullptr;
    const bool started = gst_init_check(nullptr, nullptr, &raw);
    const GErrorPtr error(raw);
    if (started)
        return {};
    return base::Error{std::string("GStreamer cannot start: ") + errorMessage(error, "unknown reason")};
}

namespace {

using ElementPtr = GstObjectPtr<GstElement>;

// Factories hand out floating references; sinking one makes it the caller's own
// reference, which the owner gives back. A container that is given the element
// later takes a reference of its own.
ElementPtr sunk(GstElement* element)
{
    if (element)
        gst_object_ref_sink(element);
    return ElementPtr(element);
}

base::Result<ElementPtr> makeElement(const char* factory)
{
    ElementPtr element = sunk(gst_element_factory_make(factory, nullptr));
    if (!element)
        return base::Error{std::string("GStreamer has no \"") + factory + "\" element"};
    return element;
}

base::Result<ElementPtr> makeSink(const std::string& description)
{
    GError* raw = nullptr;
    ElementPtr sink = sunk(
        gst_parse_bin_from_description_full(description.c_str(), TRUE, nullptr, GST_PARSE_FLAG_FATAL_ERRORS, &raw));
    const GErrorPtr error(raw);
    if (!sink) {
        return base::Error{"the audio output \"" + description +
                           "\" cannot be built: " + errorMessage(error, "unknown reason")};
    }
    if (!GstObjectPtr<GstPad>(gst_element_get_static_pad(sink.get(), "sink")))
        return base::Error{"the audio output \"" + description + "\" takes no input"};
    return sink;
}

} // namespace

base::Result<AudioPipeline> createAudioPipeline()
{
    if (auto started = initAudioSystem(); !started)
        return started.error();

    auto playbin = makeElement("playbin");
    if (!playbin)
        return playbin.error();
    auto panorama = makeElement("audiopanorama");
    if (!panorama)
        return panorama.error();
    auto videoSink = makeElement("fakesink");
    if (!videoSink)
        return videoSink.error();
    const base::Result<std::string> output = audioSinkDescription();
    if (!output)
        return output.error();
    auto audioSink = makeSink(output.value());
    if (!audioSink)
        return audioSink.error();
    gst_util_set_object_arg(G_OBJECT(panorama.value().get()), "method", "simple");

    // Audio only, with the volume applied in the pipeline so that every sink obeys
    // it. The video sink is a fakesink because, given none, playbin probes the
    // system's video sinks for a file that holds pictures, and some of those crash
    // or open windows; with it such a file simply fails as a track. The playbin
    // takes references of its own to the three elements given to it.
    GstElement* bin = playbin.value().get();
    gst_util_set_object_arg(G_OBJECT(bin), "flags", "audio+soft-volume");
    g_object_set(bin, "audio-sink", audioSink.value().get(), "video-sink", videoSink.value().get(), "audio-filter",
                 panorama.value().get(), nullptr);

    return AudioPipeline{std::move(playbin.value()), std::move(panorama.value())};
}

double linearVolume(long volume)
{
    const long clamped = std::clamp(volume, -10000L, 0L);
    return std::pow(10.0, static_cast<double>(clamped) / 2000.0);
}

float panoramaForBalance(long balance)
{
    const long clamped = std::clamp(balance, -10000L, 10000L);
    const double keep = std::pow(10.0, -std::abs(static_cast<double>(clamped)) / 2000.0);
    const double panorama = 1.0 - keep;
    return static_cast<float>(clamped < 0 ? -panorama : panorama);
}

} // namespace corvala::audio
