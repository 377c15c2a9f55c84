#include "engine/script/SDLMove.h"

#include "engine/script/Actor.h"
#include "engine/script/CentroidPosition.h"
#include "engine/script/Truncate.h"

namespace corvala::script {

void SDLMove::execute(int frame)
{
    Actor& actor = getActor();
    // The start is captured only on the exact start frame; a client that joins
    // later in the span moves from (0, 0).
    if (frame == getStartFrame()) {
        const Position start = actor.getPosition();
        m_startX = start.getX();
        m_startY = start.getY();
        int w = 0, h = 0;
        actor.getDimension(w, h);
        CentroidPosition::determineXYPosition(m_target, actor.getStage(), w, h, m_targetPoint);
    }
    const float t = progress(frame);
    actor.setPosition(Position(truncToInt(t * static_cast<float>(m_targetPoint.getX() - m_startX) + m_startX),
                               truncToInt(t * static_cast<float>(m_targetPoint.getY() - m_startY) + m_startY)));
}

} // namespace corvala::script
