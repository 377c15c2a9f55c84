#include "engine/audio/Sequence.h"

#include "engine/audio/AudioLog.h"
#include "engine/audio/ChannelPlayer.h"
#include "engine/audio/Track.h"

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

// The player stops its sound as it goes.
Sequence::~Sequence() = default;

bool Sequence::createPlayer()
{
    base::Result<std::unique_ptr<ChannelPlayer>> player = createChannelPlayer();
    if (!player) {
        reportDisabled(player.message());
        return false;
    }
    m_player = std::move(player.value());
    return true;
}

void Sequence::addTrack(std::unique_ptr<Track> track)
{
    if (!m_player && !m_audioDisabled)
        m_audioDisabled = !createPlayer();
    track->setPlayer(m_player.get());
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
    if (m_player)
        m_player->setVolume(volume);
}

bool Sequence::executeFrame()
{
    if (m_items.empty() || m_audioDisabled)
        return false;
    if (m_player)
        readPlayerEvents();

    if (m_currentItem >= m_items.size()) {
        if (!m_looping)
            return false;
        // The last file has ended on its own: the player is left as it is, so
        // that an output that still holds its last samples plays them.
        rewind();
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

// A report only concerns the current track once it has started: a failing file
// may report several errors, and a late one may arrive after the step that ended
// the track has moved on to the next item, which must not be skipped for it.
void Sequence::readPlayerEvents()
{
    while (const std::optional<PlayerEvent> event = m_player->nextEvent()) {
        Track* track = currentTrack();
        if (!track || !track->isStarted() || track->isFinished())
            continue;
        if (event->kind == PlayerEvent::Kind::Ended)
            onTrackComplete();
        else
            track->onPlaybackError(event->reason);
    }
}

void Sequence::reset()
{
    rewind();
    if (m_player)
        m_player->stop();
}

void Sequence::rewind()
{
    m_currentItem = 0;
    for (Item& item : m_items) {
        if (item.delay)
            item.delay->started = false;
        else
            item.track->reset();
    }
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
