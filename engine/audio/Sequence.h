#pragma once

#include "engine/audio/GstRef.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

typedef struct _GstBus GstBus;
typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;

namespace corvala::audio {

class Track;

// One audio channel: a playlist of tracks and pauses that plays once or repeats.
//
// The channel plays through one GStreamer playbin of its own, which every track
// uses in turn: a track start takes the playbin down to its stopped state, gives
// it the next file and sets it playing (see Track::play). A playbin kept per
// channel, rather than a pipeline rebuilt per track, pays for building the
// elements and parsing the output description once; stopping it between tracks
// is just as clean a slate, since that drops the previous file's decoders, clears
// any error state and flushes the bus.
//
// Everything here runs on the UI thread. The animator calls executeFrame once
// per step; it first reads the playbin's bus without waiting, where the end of the
// current file (or an error that ends it early) marks the current track finished,
// then advances at most one item. GStreamer decodes and plays on its own threads.
// Pauses are timed on the monotonic clock, so a change of the wall clock neither
// shortens nor stretches them.
//
// The playbin is built when the first track is added: a channel of pauses only
// never builds one. When it cannot be built (GStreamer missing, an element or the
// output broken) the channel is silent for good and says so once in the log; the
// show goes on without it.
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
    // The playbin could not be built: the channel stays silent.
    bool isAudioDisabled() const { return m_audioDisabled; }
    // The channel's playbin (owned by the sequence), null until the first track is
    // added or when audio is disabled. For measurements and diagnostics.
    GstElement* getPipeline() const { return m_pipeline.get(); }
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

    bool createPipeline();
    void readBus();
    void onTrackError(Track& track, GstMessage* message);
    Track* currentTrack() const;

    unsigned m_currentItem = 0;
    bool m_looping = false;
    bool m_audioDisabled = false;
    // Released in the reverse order: the bus, the balance stage, the playbin.
    GstObjectPtr<GstElement> m_pipeline;
    GstObjectPtr<GstElement> m_panorama;
    GstObjectPtr<GstBus> m_bus;
    std::vector<Item> m_items;
    Clock m_clock;
};

} // namespace corvala::audio
