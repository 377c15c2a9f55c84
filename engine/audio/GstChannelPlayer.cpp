#include "engine/audio/ChannelPlayer.h"

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioPipeline.h"
#include "engine/audio/GstRef.h"

#include "engine/audio/GstApi.h"

namespace corvala::audio {

namespace {

// A channel on GStreamer: one playbin of its own, which every file of the channel
// uses in turn. A playbin kept per channel, rather than a pipeline rebuilt per
// file, pays for building the elements and parsing the output description once;
// stopping it between files is just as clean a slate, since that drops the
// previous file's decoders, clears any error state and flushes the bus.
//
// GStreamer decodes and plays on its own threads; the end of a file and its
// errors come back through the playbin's bus, read here without waiting.
class GstChannelPlayer final : public ChannelPlayer {
public:
    explicit GstChannelPlayer(AudioPipeline pipeline)
        : m_pipeline(std::move(pipeline.playbin)), m_panorama(std::move(pipeline.panorama)),
          m_bus(gst_element_get_bus(m_pipeline.get()))
    {
    }
    // A playing pipeline must be stopped before its last reference goes.
    ~GstChannelPlayer() override { gst_element_set_state(m_pipeline.get(), GST_STATE_NULL); }

    base::Result<void> play(const std::string& path, long volume, long balance) override;
    void stop() override;
    void setVolume(long volume) override { g_object_set(m_pipeline.get(), "volume", linearVolume(volume), nullptr); }
    std::optional<PlayerEvent> nextEvent() override;
    bool waitUntilPlaying(std::chrono::milliseconds timeout) override;

private:
    bool holdsSound() const;

    // Released in the reverse order: the bus, the balance stage, the playbin.
    GstObjectPtr<GstElement> m_pipeline;
    GstObjectPtr<GstElement> m_panorama;
    GstObjectPtr<GstBus> m_bus;
};

std::string errorReason(GstMessage* message)
{
    GError* raw = nullptr;
    gst_message_parse_error(message, &raw, nullptr);
    const GErrorPtr error(raw);
    return errorMessage(error, "unknown error");
}

// Runs on the UI thread and is the one place where a step may block: taking the
// pipeline down joins the previous file's streaming threads, and going to PLAYING
// opens the output and the file. Everything after that (type finding, decoding,
// prerolling) happens on GStreamer's threads.
base::Result<void> GstChannelPlayer::play(const std::string& path, long volume, long balance)
{
    stop();

    GError* raw = nullptr;
    const GCharPtr uri(gst_filename_to_uri(path.c_str(), &raw));
    const GErrorPtr uriError(raw);
    if (!uri)
        return base::Error{errorMessage(uriError, "not a file name")};
    g_object_set(m_pipeline.get(), "uri", uri.get(), "volume", linearVolume(volume), nullptr);
    g_object_set(m_panorama.get(), "panorama", panoramaForBalance(balance), nullptr);

    // A fresh start from the stopped state begins at the start of the file, so no
    // seek is needed. A start that fails at once (a missing file, an output that
    // cannot open) has put its error on the bus already; take the reason from there.
    if (gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        const GstMessagePtr message(gst_bus_pop_filtered(m_bus.get(), GST_MESSAGE_ERROR));
        return base::Error{message ? errorReason(message.get()) : "the pipeline refused to start"};
    }
    return {};
}

// Stopping the playbin releases the file, its decoders and the output, and
// flushes the bus, so that nothing of one file reaches the next.
void GstChannelPlayer::stop()
{
    if (gst_element_set_state(m_pipeline.get(), GST_STATE_NULL) == GST_STATE_CHANGE_FAILURE)
        logAudioLine("the audio pipeline did not stop");
}

// Constant work while a file plays: popping an empty bus is a lock and a look at
// a queue. Messages other than the three below (state changes, tags, latency) are
// dropped as they are popped, so none pile up.
std::optional<PlayerEvent> GstChannelPlayer::nextEvent()
{
    const auto wanted = static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR | GST_MESSAGE_ASYNC_DONE);
    while (const GstMessagePtr message = GstMessagePtr(gst_bus_pop_filtered(m_bus.get(), wanted))) {
        switch (GST_MESSAGE_TYPE(message.get())) {
        case GST_MESSAGE_EOS:
            return PlayerEvent{PlayerEvent::Kind::Ended};
        case GST_MESSAGE_ERROR:
            return PlayerEvent{PlayerEvent::Kind::Failed, errorReason(message.get())};
        case GST_MESSAGE_ASYNC_DONE:
            if (GST_MESSAGE_SRC(message.get()) == GST_OBJECT(m_pipeline.get()) && !holdsSound())
                return PlayerEvent{PlayerEvent::Kind::Failed, "no sound in it"};
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

// A file with pictures only (or one whose sound stream is not recognised) can
// reach the playing state with no sound to play and then post neither an end nor
// an error; the number of sound streams, known once the pipeline has prerolled,
// tells it apart.
bool GstChannelPlayer::holdsSound() const
{
    gint soundStreams = 0;
    g_object_get(m_pipeline.get(), "n-audio", &soundStreams, nullptr);
    return soundStreams > 0;
}

bool GstChannelPlayer::waitUntilPlaying(std::chrono::milliseconds timeout)
{
    GstState state = GST_STATE_NULL;
    const auto wait = static_cast<GstClockTime>(timeout.count()) * GST_MSECOND;
    return gst_element_get_state(m_pipeline.get(), &state, nullptr, wait) == GST_STATE_CHANGE_SUCCESS &&
           state == GST_STATE_PLAYING;
}

} // namespace

base::Result<std::unique_ptr<ChannelPlayer>> createChannelPlayer()
{
    base::Result<AudioPipeline> pipeline = createAudioPipeline();
    if (!pipeline)
        return pipeline.error();
    return std::unique_ptr<ChannelPlayer>(std::make_unique<GstChannelPlayer>(std::move(pipeline.value())));
}

} // namespace corvala::audio
