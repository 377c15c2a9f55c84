#include "engine/compiler/AutoShowTypes.h"

namespace corvala::compiler {

namespace {

const char* const transInLabels[AutoShowTypes::NumEffects] = {
    "Appear",
    "Fade In",
    "Slide In",
    "Scale Up",
    "Scale Down",
    "Slide and Fade In",
    "Slide and Scale Up",
    "Slide and Scale Down",
    "Scale Up and Fade In",
    "Scale Down and Fade In",
    "Slide, Scale Up, and Fade In",
    "Slide, Scale Down, and Fade In",
};

const char* const transOutLabels[AutoShowTypes::NumEffects] = {
    "Disappear",
    "Fade Out",
    "Slide Out",
    "Scale Up",
    "Scale Down",
    "Slide and Fade Out",
    "Slide and Scale Up",
    "Slide and Scale Down",
    "Scale Up and Fade Out",
    "Scale Down and Fade Out",
    "Slide, Scale Up and Fade Out",
    "Slide, Scale Down, and Fade Out",
};

} // namespace

const char* AutoShowTypes::getTransInLabel(TransitionEffectType type)
{
    return type >= 0 && type < NumEffects ? transInLabels[type] : "";
}

const char* AutoShowTypes::getTransOutLabel(TransitionEffectType type)
{
    return type >= 0 && type < NumEffects ? transOutLabels[type] : "";
}

} // namespace corvala::compiler
