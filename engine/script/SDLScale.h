#pragma once

#include "engine/script/SDLStatement.h"

namespace corvala::script {

// Scales the actor from one scale to another over its span. A relative scale
// multiplies the scale the actor had at the start frame.
class SDLScale final : public SDLStatement {
public:
    enum ScaleType { AbsoluteScale = 0, RelativeScale = 1 };

    SDLScale(Actor& actor, ScaleType type, float fromX, float fromY, float toX, float toY)
        : SDLStatement(actor), m_type(type), m_fromX(fromX), m_fromY(fromY), m_toX(toX), m_toY(toY)
    {
    }
    // From whatever scale the actor has at the start frame.
    SDLScale(Actor& actor, float toX, float toY)
        : SDLStatement(actor), m_type(AbsoluteScale), m_toX(toX), m_toY(toY), m_fromCurrent(true)
    {
    }
    SDLScale(const SDLScale&) = default;
    ~SDLScale() = default;
    void execute(int frame) override;

private:
    ScaleType m_type;
    float m_fromX = 1.0f;
    float m_fromY = 1.0f;
    float m_toX;
    float m_toY;
    bool m_fromCurrent = false;
    float m_baseX = 1.0f;
    float m_baseY = 1.0f;
};

} // namespace corvala::script
