#include "engine/audio/Sequence.h"

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioPipeline.h"
#include "engine/audio/Track.h"

#include "engine/audio/GstApi.h"

#include <mutex>
#include <string>

namespace corvala::audio {

namespace {

std::chrono::nanoseconds monotonicNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

// A broken audio set-up breaks every channel the same way, each time the host
// rebuilds its audio; one line per process says all there is to say.
void reportDisabled(const std::string& reason)
{
    static std::mutex mutex;
    static std::string lastReason;
    const std::lock_guard lock(mutex);
    if (reason == lastReason)
        return;
    lastReason = reason;
    logAudioLine("audio disabled: " + reason);
}

} // namespace

Sequence::Sequence() : m_clock(monotonicNow) {}

// A playing pipeline must be stopped before its last reference goes.
Sequence::~Sequence()
{
    if (m_pipeline)
        gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
}

bool Sequence::createPipeline()
{
    base::Result<AudioPipeline> pipeline = createAudioPipeline();
    if (!pipeline) {
        reportDisabled(pipeline.message());
        return false;
    }
    m_pipeline = std::move(pipeline.value().playbin);
    m_panorama = std::move(pipeline.value().panorama);
    m_bus.reset(gst_element_get_bus(m_pipeline.get()));
    return true;
}

void Sequence::addTrack(std::unique_ptr<Track> track)
{
    if (!m_pipeline && !m_audioDisabled)
        m_audioDisabled = !createPipeline();
    track->setMediaControls(m_pipeline.get(), m_panorama.get());
    m_items.push_back(Item{nullptr, std::move(track)});
}

void Sequence::addDelay(std::chrono::milliseconds length)
{
    auto delay = std::make_unique<Delay>();
    delay->length = length;
    m_items.push_back(Item{std::move(delay), nullptr});
}

void Sequence::setVolume(long volume)
{
    if (m_pipeline)
        g_object_set(m_pipeline.get(), "volume", linearVolume(volume), nullptr);
}

bool Sequence::executeFrame()
{
    if (m_items.empty() || m_audioDisabled)
        return false;
    if (m_bus)
        readBus();

    if (m_currentItem >= m_items.size()) {
        if (!m_looping)
            return false;
        reset();
    }

    // An advance takes effect on the next call: one item per step at most.
    Item& item = m_items[m_currentItem];
    if (item.delay) {
        Delay& delay = *item.delay;
        const std::chrono::nanoseconds now = m_clock();
        if (!delay.started) {
            delay.startTime = now;
            delay.started = true;
        } else if (now - delay.startTime > delay.length) {
            delay.started = false;
            ++m_currentItem;
        }
    } else if (!item.track->executeFrame()) {
        ++m_currentItem;
    }
    return true;
}

// Constant work while a file plays: popping an empty bus is a lock and a look at
// a queue. Messages other than the three below (state changes, tags, latency) are
// dropped as they are popped, so none pile up.
//
// A message only concerns the current track once it has started: a failing file
// usually posts several errors, and a late one may arrive after the step that
// ended the track has moved on to the next item, which must not be skipped for it.
void Sequence::readBus()
{
    const auto wanted = static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR | GST_MESSAGE_ASYNC_DONE);
    while (const GstMessagePtr message = GstMessagePtr(gst_bus_pop_filtered(m_bus.get(), wanted))) {
        Track* track = currentTrack();
        if (track && track->isStarted() && !track->isFinished()) {
            switch (GST_MESSAGE_TYPE(message.get())) {
            case GST_MESSAGE_EOS:
                onTrackComplete();
                break;
            case GST_MESSAGE_ERROR:
                onTrackError(*track, message.get());
                break;
            case GST_MESSAGE_ASYNC_DONE:
                if (GST_MESSAGE_SRC(message.get()) == GST_OBJECT(m_pipeline.get()))
                    track->onPrerolled();
                break;
            default:
                break;
            }
        }
    }
}

void Sequence::onTrackError(Track& track, GstMessage* message)
{
    GError* raw = nullptr;
    gst_message_parse_error(message, &raw, nullptr);
    const GErrorPtr error(raw);
    track.onPlaybackError(errorMessage(error, "unknown error"));
}

void Sequence::reset()
{
    m_currentItem = 0;
    for (Item& item : m_items) {
        if (item.delay)
            item.delay->started = false;
        else
            item.track->reset();
    }
    if (m_pipeline)
        gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
}

void Sequence::onTrackComplete()
{
    if (Track* track = currentTrack())
        track->setFinished();
}

Track* Sequence::currentTrack() const
{
    return m_currentItem < m_items.size() ? m_items[m_currentItem].track.get() : nullptr;
}

} // namespace corvala::audio
