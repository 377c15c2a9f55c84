#pragma once

#include "engine/compiler/AutoShowCompiler.h"

namespace corvala::saver {

class ShowActorList;

// The player's compiler: the actors exist before compiling (one per picture of the
// archive) and the show always starts over, whatever the archive says, because a
// screen saver runs until the user comes back.
class ArchiveShowCompiler final : public compiler::AutoShowCompiler {
public:
    ArchiveShowCompiler(script::Stage& stage, const compiler::AutoShowParams& params, ShowActorList& actors)
        : AutoShowCompiler(stage, params, true), m_actors(actors)
    {
    }

    int getNumImages() const override;
    script::ImageActor* createImageActor(int index) override;
    bool prepareShowUpdate() override { return true; }

private:
    ShowActorList& m_actors;
};

} // namespace corvala::saver
