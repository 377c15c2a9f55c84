/*
 * Holds the show's actors in the order they were made, each built on its own new script thread
 * from the one runtime environment.
 */
#include "saver/ShowActorList.h"

#include "engine/script/ImageActor.h"
#include "engine/script/ThreadRuntimeEnv.h"

namespace corvala::saver {

ShowActorList::ShowActorList() : m_env(std::make_unique<script::ThreadRuntimeEnv>()) {}

ShowActorList::~ShowActorList()
{
    // The actors, each made on one of the environment's script threads, are cleared before the
    // environment is reset and freed.
    m_actors.clear();
    m_env->reset();
    m_env.reset();
}

script::ImageActor* ShowActorList::newActor()
{
    m_actors.push_back(std::make_unique<script::ImageActor>(*m_env->newScriptThread()));
    return m_actors.back().get();
}

script::ImageActor* ShowActorList::getAt(int index) const
{
    // A negative index or one past the end gives nullptr.
    return index >= 0 && index < getCount() ? m_actors[static_cast<std::size_t>(index)].get() : nullptr;
}

} // namespace corvala::saver
