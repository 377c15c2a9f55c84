#include "engine/render/GlDevice.h"

// The hand-over of textures released away from the context's thread: the same
// for every platform's device.

namespace corvala::render {

void GlDevice::retireTexture(unsigned name)
{
    if (name == 0) {
        return;
    }
    std::lock_guard guard(m_retiredLock);
    m_retired.push_back(name);
}

void GlDevice::collectRetiredTextures()
{
    std::vector<unsigned> names;
    {
        std::lock_guard guard(m_retiredLock);
        names.swap(m_retired);
    }
    if (!names.empty()) {
        glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
    }
}

} // namespace corvala::render
