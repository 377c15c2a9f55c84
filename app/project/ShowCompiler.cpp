/*
 * Builds one image actor per project picture, each on a new script thread taken from the runtime
 * environment. A recompilation tears down the previous actors one per step. beginUpdateShow
 * rewinds the delete cursor and adds one step per actor plus one to the base count. Each
 * prepareShowUpdate call then resets one actor, and a final call clears the list and the scripts
 * and reports done. clearStage rewinds the current actors instead of rebuilding them.
 */
#include "app/project/ShowCompiler.h"

#include "engine/render/full/GdiImageActor.h"
#include "engine/script/ScriptThread.h"
#include "engine/script/Stage.h"

namespace corvala::app {

ShowCompiler::ShowCompiler(script::Stage& stage, const ProjectParams::RecordList& pictures,
                           const compiler::AutoShowParams& params, bool repeatShow)
    : AutoShowCompiler(stage, params, repeatShow), m_pictures(pictures)
{
}

ShowCompiler::~ShowCompiler()
{
    // The stage keeps plain pointers to the actors about to go.
    getStage().removeAllActors();
}

script::ImageActor* ShowCompiler::createImageActor(int index)
{
    auto actor = std::make_unique<render::GdiImageActor>(*m_env.newScriptThread());
    // at() throws for an index outside the record list rather than reading past it.
    actor->setResourceLocation(base::ResourceLocation(m_pictures.at(static_cast<std::size_t>(index))->getPath()));
    m_actors.push_back(std::move(actor));
    return m_actors.back().get();
}

bool ShowCompiler::prepareShowUpdate()
{
    if (m_deleteCursor >= m_actors.size()) {
        m_actors.clear();
        m_env.deleteScripts();
        return true;
    }
    // Post-increment resets the current slot and moves on, so each call frees exactly one actor.
    m_actors[m_deleteCursor++].reset();
    return false;
}

int ShowCompiler::beginUpdateShow()
{
    const int steps = AutoShowCompiler::beginUpdateShow();
    m_deleteCursor = 0;
    // For example, 3 actors and 10 base steps give 14: three calls that reset an actor each, one
    // that clears, and the base steps.
    return static_cast<int>(m_actors.size()) + steps + 1;
}

void ShowCompiler::clearStage()
{
    m_env.reset();
    for (auto& actor : m_actors) {
        // Slots already reset by prepareShowUpdate are null and are skipped.
        if (actor) {
            actor->setScale(1.0f, 1.0f);
            actor->setOpacity(100);
        }
    }
    AutoShowCompiler::clearStage();
}

script::ImageActor* ShowCompiler::getActor(int index) const
{
    // Out-of-range indexes give null, and so does a slot already reset during teardown.
    return index >= 0 && index < getNumActors() ? m_actors[static_cast<std::size_t>(index)].get() : nullptr;
}

} // namespace corvala::app
