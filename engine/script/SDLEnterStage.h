#pragma once

#include "engine/script/CentroidPositionType.h"
#include "engine/script/SDLStatement.h"

namespace corvala::script {

// Puts the actor on stage at a position, in full on every frame of its span.
class SDLEnterStage final : public SDLStatement {
public:
    SDLEnterStage(Actor& actor, CentroidPositionType position) : SDLStatement(actor), m_position(position) {}
    SDLEnterStage(const SDLEnterStage&) = default;
    ~SDLEnterStage() = default;
    void execute(int frame) override;

private:
    CentroidPositionType m_position;
};

} // namespace corvala::script
