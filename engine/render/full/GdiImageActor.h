#pragma once

#include "engine/script/ImageActor.h"

#include <mutex>

namespace corvala::render {

// An image actor that learns its picture's size from the file's header (upright)
// the first time it is asked, when no size was set. A file that cannot be read
// answers 0 x 0, and that answer is kept. The answer is guarded because the image
// worker may ask while the UI thread does.
class GdiImageActor : public script::ImageActor {
public:
    explicit GdiImageActor(script::ScriptThread& thread) : ImageActor(thread) {}
    GdiImageActor(const GdiImageActor& other);

    bool getDimension(int& w, int& h) const override;

private:
    mutable std::mutex m_probeLock;
    mutable bool m_probed = false;
    mutable int m_probedWidth = 0;
    mutable int m_probedHeight = 0;
};

} // namespace corvala::render
