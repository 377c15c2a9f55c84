/*
 * Keeps at least one transition effect checked per direction by remembering the box that was last
 * the only one checked. It restores that box when a click clears them all. loaded must run after
 * the boxes are filled from the project, and clicked then says whether the boxes may be written
 * back.
 */
#include "app/gui/rules/EffectBoxRule.h"

#include <algorithm>

namespace corvala::gui {

namespace {

int checkedCount(const EffectBoxRule::Boxes& boxes)
{
    return static_cast<int>(std::count(boxes.begin(), boxes.end(), true));
}

int firstChecked(const EffectBoxRule::Boxes& boxes)
{
    const auto it = std::find(boxes.begin(), boxes.end(), true);
    return it == boxes.end() ? -1 : static_cast<int>(it - boxes.begin());
}

} // namespace

bool EffectBoxRule::fades(int code)
{
    const compiler::TransitionEffect* effect = compiler::findTransitionEffect(code);
    // An unknown code counts as not fading, so enabled leaves its box available.
    return effect != nullptr && effect->fades();
}

void EffectBoxRule::loaded(const Boxes& boxes)
{
    // What the page showed before belongs to another project or style: with no
    // effect loaded there is nothing to restore.
    m_lastSingle = checkedCount(boxes) == 1 ? firstChecked(boxes) : -1;
}

EffectBoxRule::Outcome EffectBoxRule::clicked(Boxes& boxes)
{
    const int count = checkedCount(boxes);
    if (count == 0) {
        // With nothing remembered, the boxes stay cleared and Stop keeps the project's value.
        if (m_lastSingle >= 0) {
            boxes[m_lastSingle] = true;
        }
        return Outcome::Stop;
    }
    // With A and B checked, unchecking B remembers A; unchecking A next checks A again and stops.
    // With two or more checked, the remembered box is kept as it was.
    if (count == 1) {
        m_lastSingle = firstChecked(boxes);
    }
    return Outcome::Transfer;
}

int EffectBoxRule::firstDifference(const Boxes& boxes, const Boxes& project)
{
    for (int code = 0; code < NumEffects; ++code) {
        if (boxes[code] != project[code]) {
            return code;
        }
    }
    return -1;
}

} // namespace corvala::gui
