#pragma once

#include "app/project/ProjectParams.h"
#include "engine/compiler/AutoShowCompiler.h"
#include "engine/script/ThreadRuntimeEnv.h"

#include <memory>
#include <vector>

namespace corvala::app {

// The project's show compiler: one GdiImageActor per image record, each on its own
// script thread. A new compilation destroys the actors of the previous one one per
// step, so that a large show never blocks the user interface for long.
class ShowCompiler final : public compiler::AutoShowCompiler {
public:
    // pictures is the project's record list (not owned; must outlive this).
    ShowCompiler(script::Stage& stage, const ProjectParams::RecordList& pictures,
                 const compiler::AutoShowParams& params, bool repeatShow);
    ~ShowCompiler() override;

    int getNumImages() const override { return static_cast<int>(m_pictures.size()); }
    script::ImageActor* createImageActor(int index) override;
    bool prepareShowUpdate() override;
    int beginUpdateShow() override;

    // Rewinds the show without compiling it again.
    void clearStage();

    int getNumActors() const { return static_cast<int>(m_actors.size()); }
    script::ImageActor* getActor(int index) const;
    script::ThreadRuntimeEnv& getRuntimeEnv() { return m_env; }

private:
    const ProjectParams::RecordList& m_pictures;
    // Declared before the actors: the actors go first, then their threads.
    script::ThreadRuntimeEnv m_env;
    std::vector<std::unique_ptr<script::ImageActor>> m_actors;
    std::size_t m_deleteCursor = 0;
};

} // namespace corvala::app
