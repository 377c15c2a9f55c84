#pragma once

#include "engine/compiler/TransitionEffectTable.h"

#include <array>

namespace corvala::gui {

enum class AlphaSupport { Supported, Missing };

// The effect boxes of a transition page, which never let the user clear
// the last effect of a direction: the box that was last the only one checked is
// checked again. Without blending the fading effects cannot be chosen.
//
// A project or style may hold no effect at all in a direction (a style file can
// say so). Then there is no box to restore: the boxes show none and the project
// keeps none until the user checks one.
class EffectBoxRule {
public:
    static constexpr int NumEffects = compiler::NumTransitionEffects;
    using Boxes = std::array<bool, NumEffects>;

    enum class Outcome {
        // Transfer the boxes to the project.
        Transfer,
        // A box was checked again, or nothing may be written: stop.
        Stop,
    };

    explicit EffectBoxRule(AlphaSupport alpha = AlphaSupport::Supported) : m_alpha(alpha) {}
    void setAlphaSupport(AlphaSupport alpha) { m_alpha = alpha; }

    // After the boxes were loaded from the project.
    void loaded(const Boxes& boxes);
    // After the user clicked a box; may check the remembered box again.
    Outcome clicked(Boxes& boxes);

    static bool fades(int code);
    bool enabled(int code) const { return m_alpha == AlphaSupport::Supported || !fades(code); }
    int lastSingle() const { return m_lastSingle; }

    // The first code whose box differs from the project's flag, or -1.
    static int firstDifference(const Boxes& boxes, const Boxes& project);

private:
    AlphaSupport m_alpha;
    int m_lastSingle = -1;
};

} // namespace corvala::gui
