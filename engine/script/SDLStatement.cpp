/*
 * Computes a statement's linear progress through its span.
 */
#include "engine/script/SDLStatement.h"

namespace corvala::script {

float SDLStatement::progress(int frame) const
{
    if (m_duration == 0) {
        return 1.0f;
    }
    // Start 10, duration 20, frame 15 gives 0.25.
    return static_cast<float>(frame - m_startFrame) / static_cast<float>(m_duration);
}

} // namespace corvala::script
