#include "app/styles/BuiltInStyles.h"

#include <iterator>

namespace corvala::app {

namespace {

using enum compiler::AutoShowTypes::TransitionEffectType;
using enum compiler::AutoShowTypes::StaticScaleOption;
using enum script::CentroidPositionType;

// One row per style: name, icon, effects in, delay between groups, in duration,
// group size, incoming in front, positions (none: random), stay, effects out, out
// duration, size limit, description. Times are single-precision values.
// clang-format off
constexpr BuiltInShowStyle::Row Rows[] = {
    {"Slide Show", 0,
     {EffectCut}, 2.0f, 0.0f, 1, true,
     {Center}, 2.0f,
     {EffectCut}, 0.0f, {FitInsideMargins, 500, 500},
     "One image appears at a time, centered on the screen. Each image is on screen for 2 "
     "seconds."},

    {"Pulsar", 0,
     {EffectCut}, 2.0f, 2.0f, 1, false,
     {Center}, 0.0f,
     {EffectFadeScaleUp}, 1.0f, {FitInsideMargins, 500, 500},
     "Image appears centered on screen and then 'bursts' into a scale up and fade out."},

    {"Pulsar - x2", 1,
     {EffectCut}, 1.0f, 1.0f, 1, false,
     {LeftCenter, RightCenter}, 1.0f,
     {EffectFadeScaleUp}, 1.0f, {FitFraction, 500, 500},
     "Two pulsars side by side."},

    {"Pulsar - x3", 2,
     {EffectCut}, 1.0f, 1.0f, 1, false,
     {LeftCenter, Center, RightCenter}, 2.0f,
     {EffectFadeScaleUp}, 1.0f, {FitFraction, 333, 333},
     "Three pulsars side by side."},

    {"Ripple", 0,
     {EffectScaleUp}, 8.0f, 4.0f, 1, false,
     {Center}, 0.0f,
     {EffectFadeScaleUp}, 8.0f, {FitInsideMargins, 500, 500},
     "Image scaling is overlapped to create 'ripples' that grow from small to large."},

    {"Ripple - Fast", 1,
     {EffectScaleUp}, 4.0f, 4.0f, 1, false,
     {Center}, 0.0f,
     {EffectFadeScaleUp}, 8.0f, {FitInsideMargins, 333, 333},
     "Same as ripple but with a slighty higher ripple frequency."},

    {"Ripple - x2", 1,
     {EffectScaleUp}, 4.0f, 4.0f, 1, false,
     {LeftCenter, RightCenter}, 0.0f,
     {EffectFadeScaleUp}, 8.0f, {FitFraction, 500, 500},
     "Two ripples side by side."},

    {"Ripple - x3", 2,
     {EffectScaleUp}, 4.0f, 6.0f, 1, false,
     {LeftCenter, Center, RightCenter}, 0.0f,
     {EffectFadeScaleUp}, 10.0f, {FitFraction, 333, 333},
     "Three ripples side by side."},

    {"Ripple - Reverse", 0,
     {EffectFadeScaleDown}, 8.0f, 8.0f, 1, true,
     {Center}, 0.0f,
     {EffectScaleDown}, 4.0f, {FitInsideMargins, 333, 333},
     "The ripples scale from large to small."},

    {"Ripple - Reverse Fast", 1,
     {EffectFadeScaleDown}, 4.0f, 8.0f, 1, true,
     {Center}, 0.0f,
     {EffectScaleDown}, 4.0f, {FitInsideMargins, 333, 333},
     "Same as reverse ripple but with a slightly higher ripple frequency."},

    {"Ripple - Reverse x2", 1,
     {EffectFadeScaleDown}, 4.0f, 8.0f, 1, true,
     {LeftCenter, RightCenter}, 0.0f,
     {EffectScaleDown}, 4.0f, {FitFraction, 500, 500},
     "Two reverse ripples side by side."},

    {"Ripple - Reverse x3", 2,
     {EffectFadeScaleDown}, 4.0f, 10.0f, 1, true,
     {LeftCenter, Center, RightCenter}, 0.0f,
     {EffectScaleDown}, 6.0f, {FitFraction, 333, 333},
     "Three reverse ripples side by side."},

    {"Yo Yo", 1,
     {EffectFadeScaleDown}, 16.0f, 8.0f, 1, true,
     {Center}, 0.0f,
     {EffectFadeScaleUp}, 8.0f, {FitInsideMargins, 500, 500},
     "Images scale down and up creating the illusion that they are moving down and up."},

    {"Seesaw", 1,
     {EffectFadeScaleDown}, 4.0f, 4.0f, 1, true,
     {LeftCenter, RightCenter}, 0.0f,
     {EffectFadeScaleUp}, 4.0f, {FitFraction, 500, 500},
     "Two images side by side alternating between small and large scales."},

    {"Page Flipper", 0,
     {EffectCut}, 2.0f, 2.0f, 1, false,
     {Center}, 0.0f,
     {EffectSlide}, 2.0f, {FitInsideMargins, 500, 500},
     "One image on top of another. The image on top slides away to reveal image on "
     "bottom. Works best with equal sized images."},

    {"Page Flipper - x2", 1,
     {EffectCut}, 2.0f, 2.0f, 1, false,
     {LeftCenter, RightCenter}, 4.0f,
     {EffectSlide}, 2.0f, {FitFraction, 500, 500},
     "Two page flippers side by side."},

    {"Page Flipper - x3", 2,
     {EffectCut}, 2.0f, 2.0f, 1, false,
     {LeftCenter, Center, RightCenter}, 6.0f,
     {EffectSlide}, 2.0f, {FitFraction, 333, 333},
     "Three page flippers side by side."},

    {"Take Away", 0,
     {EffectSlide}, 2.0f, 2.0f, 1, true,
     {Center}, 2.0f,
     {EffectSlide}, 2.0f, {FitInsideMargins, 500, 500},
     "When an image moves in, the on stage image moves out."},

    {"Take Away - x2", 1,
     {EffectSlide}, 2.0f, 2.0f, 1, true,
     {LeftCenter, RightCenter}, 4.0f,
     {EffectSlide}, 2.0f, {FitFraction, 500, 500},
     "Two Take Aways side by side."},

    {"Take Away - x3", 2,
     {EffectSlide}, 2.0f, 2.0f, 1, true,
     {LeftCenter, Center, RightCenter}, 6.0f,
     {EffectSlide}, 2.0f, {FitFraction, 333, 333},
     "Three Take Aways side by side."},

    {"Shove Off", 0,
     {EffectSlide}, 4.0f, 2.0f, 1, true,
     {Center}, 2.0f,
     {EffectSlide}, 2.0f, {FitInsideMargins, 500, 500},
     "As an image starts to moves in, the on stage image moves out."},

    {"Shove Off - x2", 1,
     {EffectSlide}, 4.0f, 4.0f, 1, true,
     {LeftCenter, RightCenter}, 4.0f,
     {EffectSlide}, 4.0f, {FitFraction, 500, 500},
     "Two Shove Offs side by side."},

    {"Shove Off - x3", 2,
     {EffectSlide}, 4.0f, 4.0f, 1, true,
     {LeftCenter, Center, RightCenter}, 8.0f,
     {EffectSlide}, 4.0f, {FitFraction, 333, 333},
     "Three Shove Offs side by side."},

    {"Shuffle", 2,
     {EffectSlide}, 4.1f, 2.0f, 3, true,
     {LeftCenter, Center, RightCenter}, 0.0f,
     {EffectSlide}, 2.0f, {FitFraction, 333, 333},
     "Three images slide on and off the stage."},

    {"Shuffle - Random", 2,
     {EffectSlide}, 4.1f, 2.0f, 3, true,
     {}, 0.0f,
     {EffectSlide}, 2.0f, {FitFraction, 333, 333},
     "Same as shuffle except the positions are chosen randomely."},

    {"Shuffle - and Hold", 2,
     {EffectSlide}, 6.1f, 2.0f, 3, true,
     {LeftCenter, Center, RightCenter}, 2.0f,
     {EffectSlide}, 2.0f, {FitFraction, 333, 333},
     "Three images slide on the stage, hold, and then slide off."},

    {"Shuffle - Perimeter", 2,
     {EffectSlide}, 4.1f, 2.0f, 3, true,
     {TopLeft, BottomRight, TopRight, BottomLeft, TopCenter, BottomCenter, LeftCenter,
      RightCenter}, 0.0f,
     {EffectSlide}, 2.0f, {FitFraction, 300, 300},
     "Three images slide on and off the stage's perimeter."},

    {"Morpher", 0,
     {EffectFade}, 4.0f, 2.0f, 1, false,
     {Center}, 2.0f,
     {EffectFade}, 2.0f, {FitInsideMargins, 500, 500},
     "Overlapping fades 'morph' images from one to the next."},

    {"Morpher - x2", 1,
     {EffectFade}, 5.0f, 2.0f, 1, false,
     {LeftCenter, RightCenter}, 8.0f,
     {EffectFade}, 2.0f, {FitFraction, 500, 500},
     "Two Morphers side by side."},

    {"Morpher - x3", 2,
     {EffectFade}, 4.0f, 2.0f, 1, false,
     {LeftCenter, Center, RightCenter}, 10.0f,
     {EffectFade}, 2.0f, {FitFraction, 333, 333},
     "Three Morphers side by side."},

    {"Beam Me Up", 1,
     {EffectFade}, 6.0f, 2.0f, 1, false,
     {}, 2.0f,
     {EffectFade}, 2.0f, {FitInsideMargins, 500, 500},
     "Images fade away and reappear - transporter style."},

    {"Drifters", 2,
     {EffectSlideFadeScaleUp}, 8.0f, 4.0f, 3, false,
     {}, 0.0f,
     {EffectSlideFadeScaleUp}, 8.0f, {FitFraction, 333, 333},
     "Images 'drift' by scaling up and fading away."},

    {"Hurry Up and Wait", 2,
     {EffectSlide}, 3.0f, 0.5f, 1, false,
     {}, 0.0f,
     {EffectSlideFade}, 10.0f, {FitFraction, 450, 450},
     "Images slide in quickly and move off slowly."},

    {"Wait and Hurry Up", 2,
     {EffectSlideFade}, 3.0f, 10.0f, 1, false,
     {}, 0.0f,
     {EffectSlide}, 0.5f, {FitFraction, 450, 450},
     "Images slide in slowly and move off quickly."},

    {"Row Row Row", 2,
     {EffectScaleUp}, 3.0f, 1.0f, 3, false,
     {TopLeft, TopCenter, TopRight, LeftCenter, Center, RightCenter, BottomLeft,
      BottomCenter, BottomRight}, 1.0f,
     {EffectSlide}, 1.0f, {FitFraction, 333, 333},
     "Images appear in alternating rows."},

    {"Col Col Col", 2,
     {EffectScaleUp}, 3.0f, 1.0f, 3, false,
     {TopLeft, LeftCenter, BottomLeft, TopCenter, Center, BottomCenter, TopRight,
      RightCenter, BottomRight}, 1.0f,
     {EffectSlide}, 1.0f, {FitFraction, 333, 333},
     "Images appear in alternating columns."},

    {"Three and One", 2,
     {EffectSlide}, 3.0f, 1.0f, 4, false,
     {TopLeft, TopCenter, TopRight, BottomCenter}, 1.0f,
     {EffectSlide}, 1.0f, {FitFraction, 333, 333},
     "Three images on top and on one bottom."},

    {"One and Three", 2,
     {EffectSlide}, 3.0f, 1.0f, 4, false,
     {TopCenter, BottomLeft, BottomCenter, BottomRight}, 1.0f,
     {EffectSlide}, 1.0f, {FitFraction, 333, 333},
     "One image on top and three images on the bottom."},

    {"Four Corners", 2,
     {EffectSlide}, 3.0f, 1.0f, 4, false,
     {TopLeft, TopRight, BottomLeft, BottomRight}, 1.0f,
     {EffectSlide}, 1.0f, {FitFraction, 500, 500},
     "One image in each corner."},

    {"Total Chaos", 2,
     {EffectCut, EffectFade, EffectSlide, EffectScaleUp, EffectSlideFade,
      EffectSlideScaleUp, EffectFadeScaleUp, EffectFadeScaleDown, EffectSlideFadeScaleUp,
      EffectSlideFadeScaleDown}, 0.5f, 0.5f, 3, false,
     {}, 0.0f,
     {EffectFade, EffectSlide, EffectScaleDown, EffectSlideFade, EffectSlideScaleDown,
      EffectFadeScaleUp, EffectFadeScaleDown, EffectSlideFadeScaleUp,
      EffectSlideFadeScaleDown}, 0.5f, {FitFraction, 450, 450},
     "Lots of effects combined with fast timing resulting in 'chaos'."},

    {"Tri-drop", 1,
     {EffectFadeScaleDown}, 6.3f, 2.1f, 3, true,
     {TopLeft, BottomCenter, TopRight, BottomLeft, TopCenter, BottomRight}, 4.2f,
     {EffectFadeScaleDown}, 2.1f, {FitFraction, 500, 500},
     "Images drop by in triplets, alternating positions."},

    {"X-Wing (at once)", 2,
     {EffectSlideFade}, 6.3f, 2.1f, 5, true,
     {TopLeft, TopRight, BottomLeft, BottomRight, Center}, 4.2f,
     {EffectFadeScaleDown}, 2.1f, {FitFraction, 450, 450},
     "Five images slide in to X pattern, then fade for next group."},

    {"X-Wing (built up)", 2,
     {EffectSlideFade}, 3.4f, 2.0f, 1, true,
     {TopLeft, TopRight, BottomLeft, BottomRight, Center}, 15.5f,
     {EffectFadeScaleDown}, 3.0f, {FitFraction, 450, 450},
     "Images slide in to X pattern one at a time."},

    {"Dueling diagonals", 1,
     {EffectFade}, 7.4f, 1.4f, 2, true,
     {TopLeft, BottomRight, BottomLeft, TopRight}, 4.1f,
     {EffectFade}, 2.0f, {FitFraction, 550, 550},
     "Images appear in pairs in alternating corners."},
};
// clang-format on

// A row lost or doubled while editing the table shows here first.
static_assert(std::size(Rows) == 44);

} // namespace

std::span<const BuiltInShowStyle::Row> builtInStyleRows()
{
    return Rows;
}

void appendBuiltInStyles(std::vector<std::unique_ptr<ShowStylesDb::StylesIfc>>& styles)
{
    for (const BuiltInShowStyle::Row& row : Rows) {
        styles.push_back(std::make_unique<BuiltInShowStyle>(row));
    }
}

} // namespace corvala::app
