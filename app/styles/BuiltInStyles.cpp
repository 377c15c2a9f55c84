/*
 * Holds the constant table of built-in styles and hands it out either as raw rows or as style
 * objects. Rows is a constexpr array built with designated initializers, so each Effects and
 * Positions list becomes flag and position arrays during compilation, and a position list longer
 * than MaxPositions stops the build. builtInStyleRows exposes the rows directly.
 * appendBuiltInStyles wraps each row in a BuiltInShowStyle, which reads its values once and keeps
 * pointers to the row's name and description. Six rows have an empty position list and so become
 * random-order styles; the longest lists, Row Row Row and Col Col Col, hold nine positions each.
 */
#include "app/styles/BuiltInStyles.h"

#include <iterator>

namespace corvala::app {

namespace {

using enum compiler::TransitionEffectType;
using enum compiler::AutoShowTypes::StaticScaleOption;
using enum script::CentroidPositionType;

// One row per style. The delay is between groups, an empty list of positions
// places pictures at random, and times are single-precision values.
// clang-format off
constexpr BuiltInShowStyle::Row Rows[] = {
    {.name = "Slide Show", .iconIndex = 0,
     .inEffects = {EffectCut}, .delay = 2.0f, .inDuration = 0.0f, .group = 1, .inFront = true,
     .positions = {Center}, .stay = 2.0f,
     .outEffects = {EffectCut}, .outDuration = 0.0f, .scaling = {FitInsideMargins, 500, 500},
     .description = "One image appears at a time, centered on the screen. Each image is on screen for 2 "
                    "seconds."},

    {.name = "Pulsar", .iconIndex = 0,
     .inEffects = {EffectCut}, .delay = 2.0f, .inDuration = 2.0f, .group = 1, .inFront = false,
     .positions = {Center}, .stay = 0.0f,
     .outEffects = {EffectFadeScaleUp}, .outDuration = 1.0f, .scaling = {FitInsideMargins, 500, 500},
     .description = "Image appears centered on screen and then 'bursts' into a scale up and fade out."},

    {.name = "Pulsar - x2", .iconIndex = 1,
     .inEffects = {EffectCut}, .delay = 1.0f, .inDuration = 1.0f, .group = 1, .inFront = false,
     .positions = {LeftCenter, RightCenter}, .stay = 1.0f,
     .outEffects = {EffectFadeScaleUp}, .outDuration = 1.0f, .scaling = {FitFraction, 500, 500},
     .description = "Two pulsars side by side."},

    {.name = "Pulsar - x3", .iconIndex = 2,
     .inEffects = {EffectCut}, .delay = 1.0f, .inDuration = 1.0f, .group = 1, .inFront = false,
     .positions = {LeftCenter, Center, RightCenter}, .stay = 2.0f,
     .outEffects = {EffectFadeScaleUp}, .outDuration = 1.0f, .scaling = {FitFraction, 333, 333},
     .description = "Three pulsars side by side."},

    {.name = "Ripple", .iconIndex = 0,
     .inEffects = {EffectScaleUp}, .delay = 8.0f, .inDuration = 4.0f, .group = 1, .inFront = false,
     .positions = {Center}, .stay = 0.0f,
     .outEffects = {EffectFadeScaleUp}, .outDuration = 8.0f, .scaling = {FitInsideMargins, 500, 500},
     .description = "Image scaling is overlapped to create 'ripples' that grow from small to large."},

    {.name = "Ripple - Fast", .iconIndex = 1,
     .inEffects = {EffectScaleUp}, .delay = 4.0f, .inDuration = 4.0f, .group = 1, .inFront = false,
     .positions = {Center}, .stay = 0.0f,
     .outEffects = {EffectFadeScaleUp}, .outDuration = 8.0f, .scaling = {FitInsideMargins, 333, 333},
     .description = "Same as ripple but with a slighty higher ripple frequency."},

    {.name = "Ripple - x2", .iconIndex = 1,
     .inEffects = {EffectScaleUp}, .delay = 4.0f, .inDuration = 4.0f, .group = 1, .inFront = false,
     .positions = {LeftCenter, RightCenter}, .stay = 0.0f,
     .outEffects = {EffectFadeScaleUp}, .outDuration = 8.0f, .scaling = {FitFraction, 500, 500},
     .description = "Two ripples side by side."},

    {.name = "Ripple - x3", .iconIndex = 2,
     .inEffects = {EffectScaleUp}, .delay = 4.0f, .inDuration = 6.0f, .group = 1, .inFront = false,
     .positions = {LeftCenter, Center, RightCenter}, .stay = 0.0f,
     .outEffects = {EffectFadeScaleUp}, .outDuration = 10.0f, .scaling = {FitFraction, 333, 333},
     .description = "Three ripples side by side."},

    {.name = "Ripple - Reverse", .iconIndex = 0,
     .inEffects = {EffectFadeScaleDown}, .delay = 8.0f, .inDuration = 8.0f, .group = 1, .inFront = true,
     .positions = {Center}, .stay = 0.0f,
     .outEffects = {EffectScaleDown}, .outDuration = 4.0f, .scaling = {FitInsideMargins, 333, 333},
     .description = "The ripples scale from large to small."},

    {.name = "Ripple - Reverse Fast", .iconIndex = 1,
     .inEffects = {EffectFadeScaleDown}, .delay = 4.0f, .inDuration = 8.0f, .group = 1, .inFront = true,
     .positions = {Center}, .stay = 0.0f,
     .outEffects = {EffectScaleDown}, .outDuration = 4.0f, .scaling = {FitInsideMargins, 333, 333},
     .description = "Same as reverse ripple but with a slightly higher ripple frequency."},

    {.name = "Ripple - Reverse x2", .iconIndex = 1,
     .inEffects = {EffectFadeScaleDown}, .delay = 4.0f, .inDuration = 8.0f, .group = 1, .inFront = true,
     .positions = {LeftCenter, RightCenter}, .stay = 0.0f,
     .outEffects = {EffectScaleDown}, .outDuration = 4.0f, .scaling = {FitFraction, 500, 500},
     .description = "Two reverse ripples side by side."},

    {.name = "Ripple - Reverse x3", .iconIndex = 2,
     .inEffects = {EffectFadeScaleDown}, .delay = 4.0f, .inDuration = 10.0f, .group = 1, .inFront = true,
     .positions = {LeftCenter, Center, RightCenter}, .stay = 0.0f,
     .outEffects = {EffectScaleDown}, .outDuration = 6.0f, .scaling = {FitFraction, 333, 333},
     .description = "Three reverse ripples side by side."},

    {.name = "Yo Yo", .iconIndex = 1,
     .inEffects = {EffectFadeScaleDown}, .delay = 16.0f, .inDuration = 8.0f, .group = 1, .inFront = true,
     .positions = {Center}, .stay = 0.0f,
     .outEffects = {EffectFadeScaleUp}, .outDuration = 8.0f, .scaling = {FitInsideMargins, 500, 500},
     .description = "Images scale down and up creating the illusion that they are moving down and up."},

    {.name = "Seesaw", .iconIndex = 1,
     .inEffects = {EffectFadeScaleDown}, .delay = 4.0f, .inDuration = 4.0f, .group = 1, .inFront = true,
     .positions = {LeftCenter, RightCenter}, .stay = 0.0f,
     .outEffects = {EffectFadeScaleUp}, .outDuration = 4.0f, .scaling = {FitFraction, 500, 500},
     .description = "Two images side by side alternating between small and large scales."},

    {.name = "Page Flipper", .iconIndex = 0,
     .inEffects = {EffectCut}, .delay = 2.0f, .inDuration = 2.0f, .group = 1, .inFront = false,
     .positions = {Center}, .stay = 0.0f,
     .outEffects = {EffectSlide}, .outDuration = 2.0f, .scaling = {FitInsideMargins, 500, 500},
     .description = "One image on top of another. The image on top slides away to reveal image on "
                    "bottom. Works best with equal sized images."},

    {.name = "Page Flipper - x2", .iconIndex = 1,
     .inEffects = {EffectCut}, .delay = 2.0f, .inDuration = 2.0f, .group = 1, .inFront = false,
     .positions = {LeftCenter, RightCenter}, .stay = 4.0f,
     .outEffects = {EffectSlide}, .outDuration = 2.0f, .scaling = {FitFraction, 500, 500},
     .description = "Two page flippers side by side."},

    {.name = "Page Flipper - x3", .iconIndex = 2,
     .inEffects = {EffectCut}, .delay = 2.0f, .inDuration = 2.0f, .group = 1, .inFront = false,
     .positions = {LeftCenter, Center, RightCenter}, .stay = 6.0f,
     .outEffects = {EffectSlide}, .outDuration = 2.0f, .scaling = {FitFraction, 333, 333},
     .description = "Three page flippers side by side."},

    {.name = "Take Away", .iconIndex = 0,
     .inEffects = {EffectSlide}, .delay = 2.0f, .inDuration = 2.0f, .group = 1, .inFront = true,
     .positions = {Center}, .stay = 2.0f,
     .outEffects = {EffectSlide}, .outDuration = 2.0f, .scaling = {FitInsideMargins, 500, 500},
     .description = "When an image moves in, the on stage image moves out."},

    {.name = "Take Away - x2", .iconIndex = 1,
     .inEffects = {EffectSlide}, .delay = 2.0f, .inDuration = 2.0f, .group = 1, .inFront = true,
     .positions = {LeftCenter, RightCenter}, .stay = 4.0f,
     .outEffects = {EffectSlide}, .outDuration = 2.0f, .scaling = {FitFraction, 500, 500},
     .description = "Two Take Aways side by side."},

    {.name = "Take Away - x3", .iconIndex = 2,
     .inEffects = {EffectSlide}, .delay = 2.0f, .inDuration = 2.0f, .group = 1, .inFront = true,
     .positions = {LeftCenter, Center, RightCenter}, .stay = 6.0f,
     .outEffects = {EffectSlide}, .outDuration = 2.0f, .scaling = {FitFraction, 333, 333},
     .description = "Three Take Aways side by side."},

    {.name = "Shove Off", .iconIndex = 0,
     .inEffects = {EffectSlide}, .delay = 4.0f, .inDuration = 2.0f, .group = 1, .inFront = true,
     .positions = {Center}, .stay = 2.0f,
     .outEffects = {EffectSlide}, .outDuration = 2.0f, .scaling = {FitInsideMargins, 500, 500},
     .description = "As an image starts to moves in, the on stage image moves out."},

    {.name = "Shove Off - x2", .iconIndex = 1,
     .inEffects = {EffectSlide}, .delay = 4.0f, .inDuration = 4.0f, .group = 1, .inFront = true,
     .positions = {LeftCenter, RightCenter}, .stay = 4.0f,
     .outEffects = {EffectSlide}, .outDuration = 4.0f, .scaling = {FitFraction, 500, 500},
     .description = "Two Shove Offs side by side."},

    {.name = "Shove Off - x3", .iconIndex = 2,
     .inEffects = {EffectSlide}, .delay = 4.0f, .inDuration = 4.0f, .group = 1, .inFront = true,
     .positions = {LeftCenter, Center, RightCenter}, .stay = 8.0f,
     .outEffects = {EffectSlide}, .outDuration = 4.0f, .scaling = {FitFraction, 333, 333},
     .description = "Three Shove Offs side by side."},

    {.name = "Shuffle", .iconIndex = 2,
     .inEffects = {EffectSlide}, .delay = 4.1f, .inDuration = 2.0f, .group = 3, .inFront = true,
     .positions = {LeftCenter, Center, RightCenter}, .stay = 0.0f,
     .outEffects = {EffectSlide}, .outDuration = 2.0f, .scaling = {FitFraction, 333, 333},
     .description = "Three images slide on and off the stage."},

    {.name = "Shuffle - Random", .iconIndex = 2,
     .inEffects = {EffectSlide}, .delay = 4.1f, .inDuration = 2.0f, .group = 3, .inFront = true,
     .positions = {}, .stay = 0.0f,
     .outEffects = {EffectSlide}, .outDuration = 2.0f, .scaling = {FitFraction, 333, 333},
     .description = "Same as shuffle except the positions are chosen randomely."},

    {.name = "Shuffle - and Hold", .iconIndex = 2,
     .inEffects = {EffectSlide}, .delay = 6.1f, .inDuration = 2.0f, .group = 3, .inFront = true,
     .positions = {LeftCenter, Center, RightCenter}, .stay = 2.0f,
     .outEffects = {EffectSlide}, .outDuration = 2.0f, .scaling = {FitFraction, 333, 333},
     .description = "Three images slide on the stage, hold, and then slide off."},

    {.name = "Shuffle - Perimeter", .iconIndex = 2,
     .inEffects = {EffectSlide}, .delay = 4.1f, .inDuration = 2.0f, .group = 3, .inFront = true,
     .positions = {TopLeft, BottomRight, TopRight, BottomLeft, TopCenter, BottomCenter, LeftCenter, RightCenter}, .stay = 0.0f,
     .outEffects = {EffectSlide}, .outDuration = 2.0f, .scaling = {FitFraction, 300, 300},
     .description = "Three images slide on and off the stage's perimeter."},

    {.name = "Morpher", .iconIndex = 0,
     .inEffects = {EffectFade}, .delay = 4.0f, .inDuration = 2.0f, .group = 1, .inFront = false,
     .positions = {Center}, .stay = 2.0f,
     .outEffects = {EffectFade}, .outDuration = 2.0f, .scaling = {FitInsideMargins, 500, 500},
     .description = "Overlapping fades 'morph' images from one to the next."},

    {.name = "Morpher - x2", .iconIndex = 1,
     .inEffects = {EffectFade}, .delay = 5.0f, .inDuration = 2.0f, .group = 1, .inFront = false,
     .positions = {LeftCenter, RightCenter}, .stay = 8.0f,
     .outEffects = {EffectFade}, .outDuration = 2.0f, .scaling = {FitFraction, 500, 500},
     .description = "Two Morphers side by side."},

    {.name = "Morpher - x3", .iconIndex = 2,
     .inEffects = {EffectFade}, .delay = 4.0f, .inDuration = 2.0f, .group = 1, .inFront = false,
     .positions = {LeftCenter, Center, RightCenter}, .stay = 10.0f,
     .outEffects = {EffectFade}, .outDuration = 2.0f, .scaling = {FitFraction, 333, 333},
     .description = "Three Morphers side by side."},

    {.name = "Beam Me Up", .iconIndex = 1,
     .inEffects = {EffectFade}, .delay = 6.0f, .inDuration = 2.0f, .group = 1, .inFront = false,
     .positions = {}, .stay = 2.0f,
     .outEffects = {EffectFade}, .outDuration = 2.0f, .scaling = {FitInsideMargins, 500, 500},
     .description = "Images fade away and reappear - transporter style."},

    {.name = "Drifters", .iconIndex = 2,
     .inEffects = {EffectSlideFadeScaleUp}, .delay = 8.0f, .inDuration = 4.0f, .group = 3, .inFront = false,
     .positions = {}, .stay = 0.0f,
     .outEffects = {EffectSlideFadeScaleUp}, .outDuration = 8.0f, .scaling = {FitFraction, 333, 333},
     .description = "Images 'drift' by scaling up and fading away."},

    {.name = "Hurry Up and Wait", .iconIndex = 2,
     .inEffects = {EffectSlide}, .delay = 3.0f, .inDuration = 0.5f, .group = 1, .inFront = false,
     .positions = {}, .stay = 0.0f,
     .outEffects = {EffectSlideFade}, .outDuration = 10.0f, .scaling = {FitFraction, 450, 450},
     .description = "Images slide in quickly and move off slowly."},

    {.name = "Wait and Hurry Up", .iconIndex = 2,
     .inEffects = {EffectSlideFade}, .delay = 3.0f, .inDuration = 10.0f, .group = 1, .inFront = false,
     .positions = {}, .stay = 0.0f,
     .outEffects = {EffectSlide}, .outDuration = 0.5f, .scaling = {FitFraction, 450, 450},
     .description = "Images slide in slowly and move off quickly."},

    {.name = "Row Row Row", .iconIndex = 2,
     .inEffects = {EffectScaleUp}, .delay = 3.0f, .inDuration = 1.0f, .group = 3, .inFront = false,
     .positions = {TopLeft, TopCenter, TopRight, LeftCenter, Center, RightCenter, BottomLeft, BottomCenter, BottomRight}, .stay = 1.0f,
     .outEffects = {EffectSlide}, .outDuration = 1.0f, .scaling = {FitFraction, 333, 333},
     .description = "Images appear in alternating rows."},

    {.name = "Col Col Col", .iconIndex = 2,
     .inEffects = {EffectScaleUp}, .delay = 3.0f, .inDuration = 1.0f, .group = 3, .inFront = false,
     .positions = {TopLeft, LeftCenter, BottomLeft, TopCenter, Center, BottomCenter, TopRight, RightCenter, BottomRight}, .stay = 1.0f,
     .outEffects = {EffectSlide}, .outDuration = 1.0f, .scaling = {FitFraction, 333, 333},
     .description = "Images appear in alternating columns."},

    {.name = "Three and One", .iconIndex = 2,
     .inEffects = {EffectSlide}, .delay = 3.0f, .inDuration = 1.0f, .group = 4, .inFront = false,
     .positions = {TopLeft, TopCenter, TopRight, BottomCenter}, .stay = 1.0f,
     .outEffects = {EffectSlide}, .outDuration = 1.0f, .scaling = {FitFraction, 333, 333},
     .description = "Three images on top and on one bottom."},

    {.name = "One and Three", .iconIndex = 2,
     .inEffects = {EffectSlide}, .delay = 3.0f, .inDuration = 1.0f, .group = 4, .inFront = false,
     .positions = {TopCenter, BottomLeft, BottomCenter, BottomRight}, .stay = 1.0f,
     .outEffects = {EffectSlide}, .outDuration = 1.0f, .scaling = {FitFraction, 333, 333},
     .description = "One image on top and three images on the bottom."},

    {.name = "Four Corners", .iconIndex = 2,
     .inEffects = {EffectSlide}, .delay = 3.0f, .inDuration = 1.0f, .group = 4, .inFront = false,
     .positions = {TopLeft, TopRight, BottomLeft, BottomRight}, .stay = 1.0f,
     .outEffects = {EffectSlide}, .outDuration = 1.0f, .scaling = {FitFraction, 500, 500},
     .description = "One image in each corner."},

    {.name = "Total Chaos", .iconIndex = 2,
     .inEffects = {EffectCut, EffectFade, EffectSlide, EffectScaleUp, EffectSlideFade, EffectSlideScaleUp, EffectFadeScaleUp, EffectFadeScaleDown, EffectSlideFadeScaleUp, EffectSlideFadeScaleDown}, .delay = 0.5f, .inDuration = 0.5f, .group = 3, .inFront = false,
     .positions = {}, .stay = 0.0f,
     .outEffects = {EffectFade, EffectSlide, EffectScaleDown, EffectSlideFade, EffectSlideScaleDown, EffectFadeScaleUp, EffectFadeScaleDown, EffectSlideFadeScaleUp, EffectSlideFadeScaleDown}, .outDuration = 0.5f, .scaling = {FitFraction, 450, 450},
     .description = "Lots of effects combined with fast timing resulting in 'chaos'."},

    {.name = "Tri-drop", .iconIndex = 1,
     .inEffects = {EffectFadeScaleDown}, .delay = 6.3f, .inDuration = 2.1f, .group = 3, .inFront = true,
     .positions = {TopLeft, BottomCenter, TopRight, BottomLeft, TopCenter, BottomRight}, .stay = 4.2f,
     .outEffects = {EffectFadeScaleDown}, .outDuration = 2.1f, .scaling = {FitFraction, 500, 500},
     .description = "Images drop by in triplets, alternating positions."},

    {.name = "X-Wing (at once)", .iconIndex = 2,
     .inEffects = {EffectSlideFade}, .delay = 6.3f, .inDuration = 2.1f, .group = 5, .inFront = true,
     .positions = {TopLeft, TopRight, BottomLeft, BottomRight, Center}, .stay = 4.2f,
     .outEffects = {EffectFadeScaleDown}, .outDuration = 2.1f, .scaling = {FitFraction, 450, 450},
     .description = "Five images slide in to X pattern, then fade for next group."},

    {.name = "X-Wing (built up)", .iconIndex = 2,
     .inEffects = {EffectSlideFade}, .delay = 3.4f, .inDuration = 2.0f, .group = 1, .inFront = true,
     .positions = {TopLeft, TopRight, BottomLeft, BottomRight, Center}, .stay = 15.5f,
     .outEffects = {EffectFadeScaleDown}, .outDuration = 3.0f, .scaling = {FitFraction, 450, 450},
     .description = "Images slide in to X pattern one at a time."},

    {.name = "Dueling diagonals", .iconIndex = 1,
     .inEffects = {EffectFade}, .delay = 7.4f, .inDuration = 1.4f, .group = 2, .inFront = true,
     .positions = {TopLeft, BottomRight, BottomLeft, TopRight}, .stay = 4.1f,
     .outEffects = {EffectFade}, .outDuration = 2.0f, .scaling = {FitFraction, 550, 550},
     .description = "Images appear in pairs in alternating corners."},
};
// clang-format on

// A row lost or doubled while editing the table shows here first.
static_assert(std::size(Rows) == 44);

} // namespace

// Returns a view over the whole static table, 44 rows in declaration order, without copying; the
// span stays valid for the life of the program because Rows has static storage. Callers see the
// fields as written in the table, before BuiltInShowStyle turns them into parameters. For example,
// Shuffle - Random shows positions.count 0 here, while the style built from it has randomOrder set
// and numPositions 0.
std::span<const BuiltInShowStyle::Row> builtInStyleRows()
{
    // The array converts to a span of const rows whose size, 44, comes from the array type itself.
    return Rows;
}

// Adds to the end of styles without clearing it, so entries already there keep their indexes and
// the built-in ones follow them; calling twice appends a second set of 44. Because matches
// compares times with ==, a project whose parameters were copied from one of these styles matches
// it again, while a nearby value such as 4.0999 against Shuffle's 4.1f delay does not. Shuffle and
// Shuffle - Random share every time, effect and scaling but differ in randomOrder, which matches
// compares, so no parameter set matches both.
void appendBuiltInStyles(std::vector<std::unique_ptr<ShowStylesDb::StylesIfc>>& styles)
{
    // Rows are taken by reference; each style keeps the row's name and description pointers, which
    // stay valid because the rows are program constants.
    for (const BuiltInShowStyle::Row& row : Rows) {
        // Each style is owned by the vector through unique_ptr and reached through the StylesIfc
        // interface. Its icon index, name and description come from the row, and isUserDefined
        // answers false as inherited from BaseShowStyle.
        styles.push_back(std::make_unique<BuiltInShowStyle>(row));
    }
}

} // namespace corvala::app
