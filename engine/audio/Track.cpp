#include "engine/audio/Track.h"

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioPipeline.h"

#include "engine/audio/GstApi.h"

namespace corvala::audio {

Track::Track(const base::ResourceLocation& location) : m_location(location) {}

void Track::setMediaControls(GstElement* pipeline, GstElement* panorama)
{
    m_pipeline = pipeline;
    m_panorama = panorama;
}

bool Track::executeFrame()
{
    if (m_finished) {
        reset();
        return false;
    }
    if (!m_started) {
        m_started = true;
        play();
    }
    return true;
}

void Track::onPlaybackError(const std::string& reason)
{
    if (!m_errorReported) {
        m_errorReported = true;
        logAudioLine("cannot play \"" + m_location.getPath() + "\" (" + reason + "), skipping it");
    }
    setFinished();
}

// A file with pictures only (or one whose sound stream is not recognised) can
// reach the playing state with no sound to play and then post neither an end nor
// an error; the number of sound streams, known once the pipeline has prerolled,
// tells it apart.
void Track::onPrerolled()
{
    gint soundStreams = 0;
    g_object_get(m_pipeline, "n-audio", &soundStreams, nullptr);
    if (soundStreams == 0)
        onPlaybackError("no sound in it");
}

// Runs on the UI thread and is the one place where a step may block: taking the
// pipeline down joins the previous file's streaming threads, and going to PLAYING
// opens the output and the file. Everything after that (type finding, decoding,
// prerolling) happens on GStreamer's threads; the end or an error comes back
// through the bus, which the sequence reads.
void Track::play()
{
    if (!m_pipeline) {
        onPlaybackError("audio is disabled");
        return;
    }
    purgeFilterGraph();

    GError* raw = nullptr;
    const GCharPtr uri(gst_filename_to_uri(m_location.getPath().c_str(), &raw));
    const GErrorPtr uriError(raw);
    if (!uri) {
        onPlaybackError(errorMessage(uriError, "not a file name"));
        return;
    }
    g_object_set(m_pipeline, "uri", uri.get(), "volume", linearVolume(m_volume), nullptr);
    g_object_set(m_panorama, "panorama", panoramaForBalance(m_balance), nullptr);

    // A fresh start from the stopped state begins at the start of the file, so no
    // seek is needed. A start that fails at once (a missing file, an output that
    // cannot open) has put its error on the bus already; take it from there so
    // the reason is logged, and end the track now rather than wait for a message.
    if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        const GstObjectPtr<GstBus> bus(gst_element_get_bus(m_pipeline));
        const GstMessagePtr message(gst_bus_pop_filtered(bus.get(), GST_MESSAGE_ERROR));
        std::string reason = "the pipeline refused to start";
        if (message) {
            GError* raw = nullptr;
            gst_message_parse_error(message.get(), &raw, nullptr);
            if (const GErrorPtr error(raw); error)
                reason = error->message;
        }
        onPlaybackError(reason);
    }
}

// Stopping the playbin releases the previous file, its decoders and the output,
// and flushes the bus, so that nothing of the previous track reaches the next.
void Track::purgeFilterGraph()
{
    if (m_pipeline && gst_element_set_state(m_pipeline, GST_STATE_NULL) == GST_STATE_CHANGE_FAILURE)
        logAudioLine("the audio pipeline did not stop");
}

} // namespace corvala::audio
