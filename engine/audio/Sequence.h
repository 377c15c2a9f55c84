#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace corvala::audio {

class ChannelPlayer;
class Track;

// One audio channel: a playlist of tracks and pauses that plays once or repeats.
//
// The channel plays through one player of its own (ChannelPlayer: GStreamer on
// Linux, DirectShow on Windows), which every track uses in turn: a track start
// stops what plays and gives the player the next file (see Track::play).
//
// Everything here runs on the UI thread. The animator calls executeFrame once
// per step; it first reads the player's reports without waiting, where the end of
// the current file (or an error that ends it early) marks the current track
// finished, then advances at most one item. The system decodes and plays on
// threads of its own. Pauses are timed on the monotonic clock, so a change of the
// wall clock neither shortens nor stretches them.
//
// The player is made when the first track is added: a channel of pauses only
// never makes one. When it cannot be made (the sound library missing, the output
// broken) the channel is silent for good and says so once in the log; the show
// goes on without it.
class Sequence {
public:
    // Monotonic time since an arbitrary origin; replaceable for tests.
    using Clock = std::function<std::chrono::nanoseconds()>;

    Sequence();
    ~Sequence();
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    void addTrack(std::unique_ptr<Track> track);
    void addDelay(int seconds) { addDelay(std::chrono::seconds(seconds)); }
    void addDelay(std::chrono::milliseconds length);
    void setLooping(bool looping) { m_looping = looping; }
    bool isLooping() const { return m_looping; }
    // Applies at once to the file playing now; the next track sets its own again.
    void setVolume(long volume);

    // Advances the channel by one step; false once it has nothing more to play
    // (empty, finished and not looping, or without audio).
    bool executeFrame();
    // Back to the first item; stops the sound at once.
    void reset();
    // The current file has ended: marks the current track, if a track is current.
    void onTrackComplete();

    unsigned getCurrentItem() const { return m_currentItem; }
    unsigned getNumItems() const { return static_cast<unsigned>(m_items.size()); }
    // The player could not be made: the channel stays silent.
    bool isAudioDisabled() const { return m_audioDisabled; }
    // The channel's player (owned by the sequence), null until the first track is
    // added or when audio is disabled. For measurements and diagnostics.
    ChannelPlayer* getPlayer() const { return m_player.get(); }
    void setClock(Clock clock) { m_clock = std::move(clock); }

private:
    struct Delay {
        std::chrono::nanoseconds length{0};
        bool started = false;
        std::chrono::nanoseconds startTime{0};
    };
    // Exactly one of the two is set.
    struct Item {
        std::unique_ptr<Delay> delay;
        std::unique_ptr<Track> track;
    };

    bool createPlayer();
    // Back to the first item, leaving the player as it is.
    void rewind();
    void readPlayerEvents();
    Track* currentTrack() const;

    unsigned m_currentItem = 0;
    bool m_looping = false;
    bool m_audioDisabled = false;
    // Declared before the items, so that the tracks that borrow it go first.
    std::unique_ptr<ChannelPlayer> m_player;
    std::vector<Item> m_items;
    Clock m_clock;
};

} // namespace corvala::audio
