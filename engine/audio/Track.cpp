#include "engine/audio/Track.h"

#include "engine/audio/AudioLog.h"
#include "engine/audio/ChannelPlayer.h"

namespace corvala::audio {

Track::Track(const base::ResourceLocation& location) : m_location(location) {}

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

// Runs on the UI thread and is the one place where a step may block: the player
// stops the previous file and opens this one and the output. Decoding and
// playing go on without the UI thread; the end or an error comes back through
// the player's reports, which the sequence reads.
void Track::play()
{
    if (!m_player) {
        onPlaybackError("audio is disabled");
        return;
    }
    // A start that fails at once (a missing file, an output that cannot open)
    // ends the track now rather than wait for a report.
    if (base::Result<void> started = m_player->play(m_location.getPath(), m_volume, m_balance); !started)
        onPlaybackError(started.message());
}

} // namespace corvala::audio
