/*
 * Keeps the decoded pictures of a show, keyed by actor id, and decides when to ask the loader for
 * them and when to drop them. assignId numbers actors from 1; get records the id as drawn and
 * requests it along with the following prefetchCount ids. Each request either returns a loaded
 * picture or starts one load through ImageIo. Results, loaded or failed, arrive through
 * ImageLoadedQueue and are applied only by processLoadedImages on the calling thread. release and
 * trimToBudget evict by count, by the show-fits estimate and by least recent use, sparing ids that
 * were drawn or are about to be.
 */
#include "engine/render/ImageCache.h"

#include "engine/render/ImageIo.h"
#include "engine/render/ImageLoadedQueue.h"
#include "engine/script/ActorImage.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace corvala::render {

namespace {

std::size_t budgetFromEnvironment()
{
    // Unset or empty keeps the default; "64" gives 64 << 20 bytes, while any trailing character,
    // as in "64MB", also falls back to the default.
    const char* text = std::getenv("CORVALA_TEXTURE_BUDGET_MB");
    if (text == nullptr || *text == '\0') {
        return ImageCache::defaultTextureBudget;
    }
    char* end = nullptr;
    const unsigned long long megabytes = std::strtoull(text, &end, 10);
    return *end == '\0' ? static_cast<std::size_t>(megabytes) << 20 : ImageCache::defaultTextureBudget;
}

} // namespace

// m_notify is declared before m_io, so it already exists when ImageIo is given a reference to it.
ImageCache::ImageCache(const script::ImageLoader& loader)
    : m_notify(std::make_unique<ImageLoadedQueue>()), m_io(std::make_unique<ImageIo>(*m_notify, loader)),
      m_budget(budgetFromEnvironment())
{
}

ImageCache::~ImageCache()
{
    shutdown();
}

unsigned ImageCache::assignId(script::ImageActor& actor)
{
    // An actor keeps its id; ids only grow until shutdown, so none is reused.
    if (auto it = m_ids.find(&actor); it != m_ids.end()) {
        return it->second;
    }
    // Ids start at 1, and 0 is never assigned.
    ++m_numIds;
    m_actors[m_numIds] = &actor;
    m_ids[&actor] = m_numIds;
    return m_numIds;
}

script::ActorImage* ImageCache::request(unsigned id)
{
    m_lastRequested = id;
    if (auto it = m_loaded.find(id); it != m_loaded.end()) {
        m_states[id] = LoadState::NotPending;
        // Refreshes recency for the least-recently-used order in trimToBudget.
        m_lastUse[id] = ++m_useClock;
        return it->second;
    }
    auto actor = m_actors.find(id);
    // An unknown id, or a cache after shutdown has reset m_io, has nothing to load.
    if (actor == m_actors.end() || !m_io) {
        return nullptr;
    }
    // m_states[id] inserts NotPending on first sight, so each id is sent once until its result
    // returns, and a failed one is never sent again.
    if (m_states[id] != LoadState::NotPending) { // on its way, or failed for good
        return nullptr;
    }
    ++m_numPending;
    m_states[id] = LoadState::Pending;
    m_io->loadImage(*actor->second, id);
    return nullptr;
}

script::ActorImage* ImageCache::get(unsigned id)
{
    m_drawnIds.push_back(id);
    script::ActorImage* image = request(id);
    if (m_numIds > 0) {
        // Example: with 25 ids, get(20) asks for 21 to 25 and then 1 to 5; a remainder of 0 maps
        // to m_numIds, so get(15) reaches id 25 at k = 10.
        for (unsigned k = 1; k <= prefetchCount; ++k) {
            const unsigned next = (id + k) % m_numIds;
            request(next == 0 ? m_numIds : next);
        }
    }
    return image;
}

void ImageCache::processLoadedImages()
{
    for (const ImageLoadedQueue::Result& result : m_notify->takeAll()) {
        onImageLoaded(result.id, result.image);
    }
}

int ImageCache::onImageLoaded(unsigned id, script::ActorImage* image)
{
    // Every result, success or failure, balances the increment made in request.
    --m_numPending;
    if (image == nullptr) {
        // A picture that cannot be made is not asked for again in this show.
        m_states[id] = LoadState::Failed;
        return 0;
    }
    m_loaded[id] = image;
    m_lastUse[id] = ++m_useClock;
    // Not pending any more even if no draw asks for it before it is released, so
    // that a release never strands an id as pending.
    m_states[id] = LoadState::NotPending;
    return 0;
}

bool ImageCache::hasArrived(unsigned id) const
{
    auto state = m_states.find(id);
    // A failed picture counts as arrived, so preload does not wait for one that will never come.
    return m_loaded.count(id) != 0 || (state != m_states.end() && state->second == LoadState::Failed);
}

void ImageCache::preload(int milliseconds, int waitCount)
{
    // Each get also asks for the ten after it: waiting for fewer pictures asks for
    // fewer, so that a start with a small first group does not decode (and hold)
    // twenty pictures before the budget is first applied.
    const int count = std::clamp(waitCount, 1, prefetchCount);
    // Example: waitCount 4 with 30 ids gets ids 1 to 4, which also asks for 2 to 14, but only 1 to
    // 4 are waited for.
    const unsigned asked = std::min<unsigned>(m_numIds, static_cast<unsigned>(count));
    for (unsigned i = 1; i <= asked; ++i) {
        get(i);
    }
    // Otherwise trimToBudget would treat the preloaded ids as on stage.
    m_drawnIds.clear(); // asked for, not drawn
    const unsigned first = asked;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        processLoadedImages();
        bool all = true;
        for (unsigned i = 1; i <= first && all; ++i) {
            all = hasArrived(i);
        }
        // A false return from waitUntil ends the wait; results posted in the meantime are still
        // taken in before returning.
        if (all || !m_notify->waitUntil(deadline)) {
            processLoadedImages();
            return;
        }
    }
}

bool ImageCache::waitForPendingImages(int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        processLoadedImages();
        if (m_numPending <= 0) {
            return true;
        }
        if (!m_notify->waitUntil(deadline)) {
            processLoadedImages();
            return m_numPending <= 0;
        }
    }
}

void ImageCache::release(unsigned id)
{
    // No worker, no ids, or nothing loaded for this id: there is nothing to release.
    if (!m_io || m_numIds == 0 || m_loaded.count(id) == 0) {
        return;
    }
    const bool streaming = !showFitsBudget() && !isComingAfter(id, m_lastDrawnIds);
    // Once 50 pictures are resident, any leaving picture goes; below that it goes only while
    // streaming.
    if (static_cast<int>(m_loaded.size()) >= releaseThreshold || streaming) {
        forget(id);
    }
}

bool ImageCache::showFitsBudget() const
{
    if (m_loaded.empty()) {
        return true;
    }
    // Example: 4 pictures loaded in 32 MB give a mean of 8 MB; with 20 ids the estimate is 160 MB,
    // over the 96 MB default, so the show does not fit.
    const double mean = static_cast<double>(getLoadedBytes()) / static_cast<double>(m_loaded.size());
    return mean * static_cast<double>(m_numIds) <= static_cast<double>(m_budget);
}

void ImageCache::forget(unsigned id)
{
    auto it = m_loaded.find(id);
    // Callers make sure the id is loaded: release checks it, and trimToBudget takes ids from
    // m_loaded.
    script::ActorImage* image = it->second;
    m_loaded.erase(it);
    m_lastUse.erase(id);
    // The cache drops its pointers; the picture itself is deleted through ImageIo.
    m_io->deleteImage(image);
}

std::size_t ImageCache::getLoadedBytes() const
{
    std::size_t bytes = 0;
    for (const auto& [id, image] : m_loaded) {
        bytes += image->getMemoryBytes();
    }
    return bytes;
}

bool ImageCache::isComingAfter(unsigned id, const std::vector<unsigned>& drawnIds) const
{
    for (const unsigned drawn : drawnIds) {
        // Ids ahead of a drawn one, wrapping round, as get asks for them.
        const unsigned ahead = (id + m_numIds - drawn) % m_numIds;
        if (ahead >= 1 && ahead <= static_cast<unsigned>(prefetchCount)) {
            return true;
        }
    }
    return false;
}

bool ImageCache::isAboutToBeDrawn(unsigned id) const
{
    return std::find(m_drawnIds.begin(), m_drawnIds.end(), id) != m_drawnIds.end() || isComingAfter(id, m_drawnIds);
}

void ImageCache::trimToBudget()
{
    if (m_io && m_numIds > 0) {
        std::size_t bytes = getLoadedBytes();
        if (bytes > m_budget) {
            std::vector<std::pair<std::uint64_t, unsigned>> candidates;
            for (const auto& [id, image] : m_loaded) {
                // Pictures drawn this frame or next in line are never candidates, which is how the
                // budget can stay exceeded.
                if (!isAboutToBeDrawn(id)) {
                    candidates.emplace_back(m_lastUse[id], id);
                }
            }
            // Pairs sort by last use first, so the oldest use goes first, and ties go to the lower
            // id.
            std::sort(candidates.begin(), candidates.end());
            for (const auto& [lastUse, id] : candidates) {
                if (bytes <= m_budget) {
                    break;
                }
                // min keeps the running total from wrapping below zero.
                bytes -= std::min(bytes, m_loaded[id]->getMemoryBytes());
                forget(id);
            }
        }
    }
    // Runs even without a worker so that the drawn lists still roll over each frame;
    // m_lastDrawnIds feeds the streaming check in release.
    m_lastDrawnIds.swap(m_drawnIds);
    m_drawnIds.clear();
}

void ImageCache::shutdown()
{
    m_actors.clear();
    m_ids.clear();
    m_loaded.clear();
    m_states.clear();
    m_lastUse.clear();
    m_drawnIds.clear();
    m_lastDrawnIds.clear();
    m_numIds = 0;
    m_numPending = 0;
    // Resetting the worker deletes every picture, which is why the queue is emptied of their
    // pointers below.
    m_io.reset();
    if (m_notify) {
        m_notify->takeAll(); // pointers to pictures the store has just deleted
    }
}

} // namespace corvala::render
