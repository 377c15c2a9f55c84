/*
 * Looks labels up in the effect table by code. A code with no row, such as -1 or 12, gives an
 * empty string rather than null.
 */
#include "engine/compiler/AutoShowTypes.h"

namespace corvala::compiler {

const char* AutoShowTypes::getTransInLabel(TransitionEffectType type)
{
    const TransitionEffect* effect = findTransitionEffect(type);
    return effect != nullptr ? effect->inLabel : "";
}

const char* AutoShowTypes::getTransOutLabel(TransitionEffectType type)
{
    const TransitionEffect* effect = findTransitionEffect(type);
    return effect != nullptr ? effect->outLabel : "";
}

} // namespace corvala::compiler
