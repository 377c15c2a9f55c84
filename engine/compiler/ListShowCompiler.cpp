/*
 * Compiles a show over a fixed picture list. createImageActor makes one actor per picture index,
 * each with a new script thread from the environment, and keeps ownership in m_actors.
 * prepareShowUpdate and the destructor destroy the previous actors and their scripts, while rewind
 * resets the environment and the actors without compiling again.
 */
#include "engine/compiler/ListShowCompiler.h"

#include "engine/script/ImageActor.h"
#include "engine/script/ScriptThread.h"
#include "engine/script/Stage.h"
#include "engine/script/ThreadRuntimeEnv.h"

namespace corvala::compiler {

ListShowCompiler::ListShowCompiler(script::Stage& stage, const AutoShowParams& params, bool repeatShow,
                                   script::ThreadRuntimeEnv& env, std::vector<Picture> pictures)
    : AutoShowCompiler(stage, params, repeatShow), m_env(env), m_pictures(std::move(pictures))
{
}

ListShowCompiler::~ListShowCompiler()
{
    destroyActors();
}

script::ImageActor* ListShowCompiler::createImageActor(int index)
{
    // at() throws std::out_of_range for an index outside the list.
    const Picture& picture = m_pictures.at(static_cast<std::size_t>(index));
    auto actor = std::make_unique<script::ImageActor>(*m_env.newScriptThread());
    actor->setDimension(picture.width, picture.height);
    actor->setResourceLocation(base::ResourceLocation(picture.path));
    m_actors.push_back(std::move(actor));
    return m_actors.back().get();
}

bool ListShowCompiler::prepareShowUpdate()
{
    destroyActors();
    return true;
}

void ListShowCompiler::compileAll()
{
    beginUpdateShow();
    // Each call runs one step, and a true result ends the loop.
    while (!stepUpdateShow()) {
    }
}

void ListShowCompiler::rewind()
{
    m_env.reset();
    for (auto& actor : m_actors) {
        // Restores every actor to scale 1 and full opacity before the stage is cleared.
        actor->setScale(1.0f, 1.0f);
        actor->setOpacity(100);
    }
    clearStage();
}

script::ImageActor* ListShowCompiler::getActor(int index) const
{
    return index >= 0 && index < getNumActors() ? m_actors[static_cast<std::size_t>(index)].get() : nullptr;
}

void ListShowCompiler::destroyActors()
{
    // Actors are taken off the stage before they are freed.
    getStage().removeAllActors();
    m_actors.clear();
    // The programs go with their actors; the pooled opcodes return to the pool.
    m_env.deleteScripts();
}

} // namespace corvala::compiler
