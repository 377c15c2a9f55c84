/*
 * Each run takes the actor off stage, whatever the frame.
 */
#include "engine/script/SDLExitStage.h"

#include "engine/script/Actor.h"

namespace corvala::script {

void SDLExitStage::execute(int /*frame*/)
{
    getActor().exitStage();
}

} // namespace corvala::script
