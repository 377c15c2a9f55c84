/*
 * Interpolates the actor's scale between the from and to pairs, using the scale read at the start
 * frame as base.
 */
#include "engine/script/SDLScale.h"

#include "engine/script/Actor.h"

namespace corvala::script {

void SDLScale::execute(int frame)
{
    Actor& actor = getActor();
    if (frame == getStartFrame()) {
        actor.getScale(m_baseX, m_baseY);
        if (m_fromCurrent) {
            m_fromX = m_baseX;
            m_fromY = m_baseY;
        }
    }
    const float t = progress(frame);
    float sx = m_fromX + t * (m_toX - m_fromX);
    float sy = m_fromY + t * (m_toY - m_fromY);
    // Relative from 1 to 2 at t 0.5 with base 0.5 gives 1.5, then 0.75.
    if (m_type != AbsoluteScale) { // every non-zero type is relative
        sx *= m_baseX;
        sy *= m_baseY;
    }
    actor.setScale(sx, sy);
}

} // namespace corvala::script
