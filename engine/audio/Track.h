#pragma once

#include "base/ResourceLocation.h"

#include <string>

namespace corvala::audio {

class ChannelPlayer;

// One sound file of a sequence, with the volume and balance it plays at. The
// track does not own a player: it borrows its sequence's for as long as it is the
// current item, and leaves it to the next track afterwards.
class Track {
public:
    explicit Track(const base::ResourceLocation& location);
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    // Hundredths of a decibel, 0 full to -10000 silent; used from the next start.
    void setVolume(long volume) { m_volume = volume; }
    long getVolume() const { return m_volume; }
    // -10000 left only .. 10000 right only, 0 centred; used from the next start.
    void setBalance(long balance) { m_balance = balance; }
    long getBalance() const { return m_balance; }
    base::ResourceLocation getResourceLocation() const { return m_location; }

    // The sequence's player (not owned); null when the sequence has no audio.
    void setPlayer(ChannelPlayer* player) { m_player = player; }

    // Starts the file on the first call of the track's turn; false once the end
    // has been reported, and the track is idle again for its next turn.
    bool executeFrame();
    void setFinished() { m_finished = true; }
    void reset() { m_finished = m_started = false; }
    bool isStarted() const { return m_started; }
    bool isFinished() const { return m_finished; }
    // Whether the file could not be played on one of its turns.
    bool hasFailed() const { return m_errorReported; }

    // The file cannot be played: the track ends as if it had finished, so that the
    // playlist goes on. The first failure of a track is logged, naming the file; a
    // looping channel does not repeat the line on every pass.
    void onPlaybackError(const std::string& reason);

private:
    void play();

    ChannelPlayer* m_player = nullptr;
    bool m_finished = false;
    bool m_started = false;
    bool m_errorReported = false;
    base::ResourceLocation m_location;
    long m_balance = 0;
    long m_volume = 0;
};

} // namespace corvala::audio
