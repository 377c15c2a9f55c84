#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace corvala::script {
class ActorImage;
class ImageActor;
class ImageLoader;
} // namespace corvala::script

namespace corvala::render {

class ImageIo;
class ImageLoadedQueue;

// The pictures of one running show, on the UI thread. Every stage actor gets an
// id (1 to n in stage order); drawing an actor asks for its id and keeps the next
// ten ids (wrapping round) on their way through the worker, so the pictures a show
// is about to need are decoded ahead. An actor leaving the stage releases its
// picture only once 50 are resident, which keeps small shows entirely in memory;
// a released picture is loaded again when next asked for.
//
// Beside that count, the pictures' memory is held to a budget (96 MB, or
// CORVALA_TEXTURE_BUDGET_MB): a software renderer keeps every texture in the
// process's own memory. After each frame, while over budget, the picture used
// longest ago is released, unless it was drawn in that frame (it is on stage) or
// is among the ten after one that was (it is about to come on). When those alone
// exceed the budget it stays exceeded: the show is never made to go without.
//
// A show whose pictures cannot all stay within the budget goes round them in a
// loop longer than the cache: a picture that left the stage would be pushed out
// by the budget before its turn came again, so keeping it only holds memory.
// There an actor leaving the stage releases its picture at once, unless it is
// among the ten after one drawn in the last frame (a short show wrapping round).
// Whether the show fits is judged by the pictures loaded so far.
//
// Results come back through a queue that the UI thread drains (each draw and each
// wait drains it), never through shared state.
class ImageCache {
public:
    static constexpr int prefetchCount = 10;
    static constexpr int releaseThreshold = 50;
    static constexpr std::size_t defaultTextureBudget = std::size_t{96} << 20;

    explicit ImageCache(const script::ImageLoader& loader);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The actor's id, given on first sight.
    unsigned assignId(script::ImageActor& actor);
    // The loaded picture, or null after sending the request (once) for it.
    script::ActorImage* request(unsigned id);
    // request(id), then request the next ten ids.
    script::ActorImage* get(unsigned id);
    // Asks for the first waitCount pictures (at most ten) and the ten after them,
    // and waits until the first waitCount have arrived (loaded or failed) or the
    // time is up, whichever comes first.
    void preload(int milliseconds, int waitCount = prefetchCount);
    // Takes in every result the worker has posted.
    void processLoadedImages();
    // Waits until no request is outstanding or the time is up; true when none is.
    bool waitForPendingImages(int milliseconds);
    // The actor with this id left the stage; see the class comment.
    void release(unsigned id);
    // Whether every picture of the show, at the mean size of those loaded, would
    // stay within the budget (true while none is loaded).
    bool showFitsBudget() const;
    // Called once a frame is drawn: releases pictures until within the budget;
    // see the class comment.
    void trimToBudget();
    void setTextureBudget(std::size_t bytes) { m_budget = bytes; }
    std::size_t getTextureBudget() const { return m_budget; }
    std::size_t getLoadedBytes() const;
    // Forgets every id and stops the worker, deleting every picture.
    void shutdown();

    int getNumIds() const { return static_cast<int>(m_numIds); }
    int getNumLoaded() const { return static_cast<int>(m_loaded.size()); }
    bool isLoaded(unsigned id) const { return m_loaded.count(id) != 0; }
    int getNumPending() const { return m_numPending; }
    unsigned getLastRequested() const { return m_lastRequested; }

private:
    enum class LoadState : std::uint8_t { NotPending = 0, Pending = 1, Failed = 2 };

    int onImageLoaded(unsigned id, script::ActorImage* image);
    bool hasArrived(unsigned id) const;
    // Among the ten ids after one of drawnIds, wrapping round.
    bool isComingAfter(unsigned id, const std::vector<unsigned>& drawnIds) const;
    // Drawn since the last trim, or coming after one that was.
    bool isAboutToBeDrawn(unsigned id) const;
    void forget(unsigned id);

    std::unique_ptr<ImageLoadedQueue> m_notify;
    std::unique_ptr<ImageIo> m_io;
    std::unordered_map<unsigned, script::ImageActor*> m_actors;
    std::unordered_map<const script::ImageActor*, unsigned> m_ids;
    std::unordered_map<unsigned, script::ActorImage*> m_loaded;
    std::unordered_map<unsigned, LoadState> m_states;
    std::unordered_map<unsigned, std::uint64_t> m_lastUse; // of loaded pictures
    std::vector<unsigned> m_drawnIds;                      // got since the last trim
    std::vector<unsigned> m_lastDrawnIds;                  // got in the frame before that trim
    std::uint64_t m_useClock = 0;
    std::size_t m_budget = defaultTextureBudget;
    unsigned m_numIds = 0;
    unsigned m_lastRequested = 0;
    int m_numPending = 0;
};

} // namespace corvala::render
