/*
 * Adds a cached header probe to ImageActor's size lookup, used only when the base class reports no
 * size.
 */
#include "engine/render/full/GdiImageActor.h"

#include "engine/render/full/VipsPicture.h"

namespace corvala::render {

GdiImageActor::GdiImageActor(const GdiImageActor& other) : ImageActor(other)
{
    // The source's lock keeps its three probe fields consistent while copying; the new actor gets
    // its own mutex.
    std::lock_guard guard(other.m_probeLock);
    m_probed = other.m_probed;
    m_probedWidth = other.m_probedWidth;
    m_probedHeight = other.m_probedHeight;
}

bool GdiImageActor::getDimension(int& w, int& h) const
{
    if (ImageActor::getDimension(w, h)) {
        return true;
    }
    std::lock_guard guard(m_probeLock);
    if (!m_probed) {
        int width = 0, height = 0;
        if (!readVipsPictureSize(getResourceLocation().getPath(), width, height)) {
            // A failed read is cached as 0 x 0 and still reported as success, so the file is never
            // probed again.
            width = height = 0;
        }
        m_probedWidth = width;
        m_probedHeight = height;
        m_probed = true;
    }
    w = m_probedWidth;
    h = m_probedHeight;
    return true;
}

} // namespace corvala::render
