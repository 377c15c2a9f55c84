#pragma once

#include "engine/script/CentroidPositionType.h"
#include "engine/script/Position.h"
#include "engine/script/SDLStatement.h"

namespace corvala::script {

// Moves the actor from where it stands at the start frame to a position.
class SDLMove final : public SDLStatement {
public:
    SDLMove(Actor& actor, CentroidPositionType target) : SDLStatement(actor), m_target(target) {}
    SDLMove(const SDLMove&) = default;
    ~SDLMove() = default;
    void execute(int frame) override;

private:
    CentroidPositionType m_target;
    int m_startX = 0;
    int m_startY = 0;
    Position m_targetPoint;
};

} // namespace corvala::script
