/*
 * Interpolates the actor's opacity linearly from the value read at the start frame to the target,
 * through truncToInt.
 */
#include "engine/script/SDLOpacity.h"

#include "engine/script/Actor.h"
#include "engine/script/Truncate.h"

namespace corvala::script {

void SDLOpacity::execute(int frame)
{
    Actor& actor = getActor();
    if (frame == getStartFrame()) {
        m_start = actor.getOpacity();
    }
    const float t = progress(frame);
    const int start = m_start;
    actor.setOpacity(truncToInt(t * static_cast<float>(m_target - start) + start));
}

} // namespace corvala::script
