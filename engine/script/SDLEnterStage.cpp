/*
 * Each run puts the actor on stage and recomputes its pixel position from the stored type, its
 * current dimension and its stage.
 */
#include "engine/script/SDLEnterStage.h"

#include "engine/script/Actor.h"
#include "engine/script/CentroidPosition.h"

namespace corvala::script {

void SDLEnterStage::execute(int /*frame*/)
{
    Actor& actor = getActor();
    actor.enterStage();
    int w = 0, h = 0;
    actor.getDimension(w, h);
    Position point;
    CentroidPosition::determineXYPosition(m_position, actor.getStage(), w, h, point);
    actor.setPosition(point);
}

} // namespace corvala::script
