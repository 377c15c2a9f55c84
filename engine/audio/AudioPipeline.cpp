#include "engine/audio/AudioPipeline.h"

#include <gst/gst.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace corvala::audio {

bool initAudioSystem(std::string& error)
{
    GError* gerror = nullptr;
    if (gst_init_check(nullptr, nullptr, &gerror))
        return true;
    error = std::string("GStreamer cannot start: ") + (gerror ? gerror->message : "unknown reason");
    g_clear_error(&gerror);
    return false;
}

std::string audioSinkDescription()
{
    const char* sink = std::getenv("CORVALA_AUDIO_SINK");
    return (sink && *sink) ? sink : "autoaudiosink";
}

namespace {

GstElement* makeElement(const char* factory, std::string& error)
{
    GstElement* element = gst_element_factory_make(factory, nullptr);
    if (!element)
        error = std::string("GStreamer has no \"") + factory + "\" element";
    return element;
}

GstElement* makeSink(const std::string& description, std::string& error)
{
    GError* gerror = nullptr;
    GstElement* sink =
        gst_parse_bin_from_description_full(description.c_str(), TRUE, nullptr, GST_PARSE_FLAG_FATAL_ERRORS, &gerror);
    if (!sink) {
        error = "the audio output \"" + description +
                "\" cannot be built: " + (gerror ? gerror->message : "unknown reason");
        g_clear_error(&gerror);
        return nullptr;
    }
    g_clear_error(&gerror);
    GstPad* input = gst_element_get_static_pad(sink, "sink");
    if (!input) {
        error = "the audio output \"" + description + "\" takes no input";
        gst_object_unref(gst_object_ref_sink(sink));
        return nullptr;
    }
    gst_object_unref(input);
    return sink;
}

} // namespace

bool createAudioPipeline(AudioPipeline& pipeline, std::string& error)
{
    if (!initAudioSystem(error))
        return false;

    GstElement* playbin = makeElement("playbin", error);
    if (!playbin)
        return false;
    gst_object_ref_sink(playbin);

    GstElement* panorama = makeElement("audiopanorama", error);
    GstElement* videoSink = panorama ? makeElement("fakesink", error) : nullptr;
    GstElement* audioSink = videoSink ? makeSink(audioSinkDescription(), error) : nullptr;
    if (!audioSink) {
        if (videoSink)
            gst_object_unref(gst_object_ref_sink(videoSink));
        if (panorama)
            gst_object_unref(gst_object_ref_sink(panorama));
        gst_object_unref(playbin);
        return false;
    }
    gst_object_ref_sink(panorama);
    gst_util_set_object_arg(G_OBJECT(panorama), "method", "simple");

    // Audio only, with the volume applied in the pipeline so that every sink obeys
    // it. The video sink is a fakesink because, given none, playbin probes the
    // system's video sinks for a file that holds pictures, and some of those crash
    // or open windows; with it such a file simply fails as a track.
    gst_util_set_object_arg(G_OBJECT(playbin), "flags", "audio+soft-volume");
    g_object_set(playbin, "audio-sink", audioSink, "video-sink", videoSink, "audio-filter", panorama, nullptr);

    pipeline.playbin = playbin;
    pipeline.panorama = panorama;
    return true;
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
