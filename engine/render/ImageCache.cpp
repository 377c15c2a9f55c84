#include "engine/render/ImageCache.h"

#include "engine/render/ImageIo.h"
#include "engine/render/ImageLoadedQueue.h"

#include <algorithm>
#include <chrono>

namespace corvala::render {

ImageCache::ImageCache(const script::ImageLoader& loader)
    : m_notify(std::make_unique<ImageLoadedQueue>()), m_io(std::make_unique<ImageIo>(*m_notify, loader))
{
}

ImageCache::~ImageCache()
{
    shutdown();
}

unsigned ImageCache::assignId(script::ImageActor& actor)
{
    if (auto it = m_ids.find(&actor); it != m_ids.end()) {
        return it->second;
    }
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
        return it->second;
    }
    auto actor = m_actors.find(id);
    if (actor == m_actors.end() || !m_io) {
        return nullptr;
    }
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
    script::ActorImage* image = request(id);
    if (m_numIds > 0) {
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
    --m_numPending;
    if (image == nullptr) {
        // A picture that cannot be made is not asked for again in this show.
        m_states[id] = LoadState::Failed;
        return 0;
    }
    m_loaded[id] = image;
    // Not pending any more even if no draw asks for it before it is released, so
    // that a release never strands an id as pending.
    m_states[id] = LoadState::NotPending;
    return 0;
}

bool ImageCache::hasArrived(unsigned id) const
{
    auto state = m_states.find(id);
    return m_loaded.count(id) != 0 || (state != m_states.end() && state->second == LoadState::Failed);
}

void ImageCache::preload(int milliseconds)
{
    const unsigned first = std::min<unsigned>(m_numIds, prefetchCount);
    for (unsigned i = 1; i <= first; ++i) {
        get(i);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        processLoadedImages();
        bool all = true;
        for (unsigned i = 1; i <= first && all; ++i) {
            all = hasArrived(i);
        }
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
    if (static_cast<int>(m_loaded.size()) < releaseThreshold || !m_io) {
        return;
    }
    auto it = m_loaded.find(id);
    if (it == m_loaded.end()) {
        return;
    }
    script::ActorImage* image = it->second;
    m_loaded.erase(it);
    m_io->deleteImage(image);
}

void ImageCache::shutdown()
{
    m_actors.clear();
    m_ids.clear();
    m_loaded.clear();
    m_states.clear();
    m_numIds = 0;
    m_numPending = 0;
    m_io.reset();
    if (m_notify) {
        m_notify->takeAll(); // pointers to pictures the store has just deleted
    }
}

} // namespace corvala::render
