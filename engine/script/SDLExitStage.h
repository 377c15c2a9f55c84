#pragma once

#include "engine/script/SDLStatement.h"

namespace corvala::script {

// Takes the actor off the stage.
class SDLExitStage final : public SDLStatement {
public:
    explicit SDLExitStage(Actor& actor) : SDLStatement(actor) {}
    SDLExitStage(const SDLExitStage&) = default;
    ~SDLExitStage() = default;
    void execute(int frame) override;
};

} // namespace corvala::script
