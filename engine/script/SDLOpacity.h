#pragma once

#include "engine/script/IntRange.h"
#include "engine/script/SDLStatement.h"

namespace corvala::script {

// Fades the actor from its opacity at the start frame to a target opacity.
class SDLOpacity final : public SDLStatement {
public:
    SDLOpacity(Actor& actor, const IntRange<0, 100>& target) : SDLStatement(actor), m_target(target) {}
    SDLOpacity(const SDLOpacity&) = default;
    ~SDLOpacity() = default;
    void execute(int frame) override;

private:
    IntRange<0, 100> m_target;
    IntRange<0, 100> m_start = 100;
};

} // namespace corvala::script
