#include "app/styles/BuiltInStyles.h"

namespace corvala::app {

// Each constructor is one row of the style table: name, icon, effects in, delay
// between groups, in duration, group size, incoming in front, positions (none:
// random), stay, effects out, out duration, size limit, description. Times are
// single-precision values.

namespace {

using enum compiler::AutoShowTypes::TransitionEffectType;
using enum compiler::AutoShowTypes::StaticScaleOption;
using enum script::CentroidPositionType;

} // namespace

// clang-format off
ClassicSs::ClassicSs()
    : BuiltInShowStyle({"Slide Show", 0,
                        {EffectCut}, 2.0f, 0.0f, 1, true,
                        {Center}, 2.0f,
                        {EffectCut}, 0.0f, {FitInsideMargins, 500, 500},
                        "One image appears at a time, centered on the screen. Each image is on screen for 2 "
                        "seconds."})
{
}

PulsarStyle::PulsarStyle()
    : BuiltInShowStyle({"Pulsar", 0,
                        {EffectCut}, 2.0f, 2.0f, 1, false,
                        {Center}, 0.0f,
                        {EffectFadeScaleUp}, 1.0f, {FitInsideMargins, 500, 500},
                        "Image appears centered on screen and then 'bursts' into a scale up and fade out."})
{
}

PulsarX2Style::PulsarX2Style()
    : BuiltInShowStyle({"Pulsar - x2", 1,
                        {EffectCut}, 1.0f, 1.0f, 1, false,
                        {LeftCenter, RightCenter}, 1.0f,
                        {EffectFadeScaleUp}, 1.0f, {FitFraction, 500, 500},
                        "Two pulsars side by side."})
{
}

PulsarX3Style::PulsarX3Style()
    : BuiltInShowStyle({"Pulsar - x3", 2,
                        {EffectCut}, 1.0f, 1.0f, 1, false,
                        {LeftCenter, Center, RightCenter}, 2.0f,
                        {EffectFadeScaleUp}, 1.0f, {FitFraction, 333, 333},
                        "Three pulsars side by side."})
{
}

RippleStyle::RippleStyle()
    : BuiltInShowStyle({"Ripple", 0,
                        {EffectScaleUp}, 8.0f, 4.0f, 1, false,
                        {Center}, 0.0f,
                        {EffectFadeScaleUp}, 8.0f, {FitInsideMargins, 500, 500},
                        "Image scaling is overlapped to create 'ripples' that grow from small to large."})
{
}

RippleFastStyle::RippleFastStyle()
    : BuiltInShowStyle({"Ripple - Fast", 1,
                        {EffectScaleUp}, 4.0f, 4.0f, 1, false,
                        {Center}, 0.0f,
                        {EffectFadeScaleUp}, 8.0f, {FitInsideMargins, 333, 333},
                        "Same as ripple but with a slighty higher ripple frequency."})
{
}

RippleX2Style::RippleX2Style()
    : BuiltInShowStyle({"Ripple - x2", 1,
                        {EffectScaleUp}, 4.0f, 4.0f, 1, false,
                        {LeftCenter, RightCenter}, 0.0f,
                        {EffectFadeScaleUp}, 8.0f, {FitFraction, 500, 500},
                        "Two ripples side by side."})
{
}

RippleX3Style::RippleX3Style()
    : BuiltInShowStyle({"Ripple - x3", 2,
                        {EffectScaleUp}, 4.0f, 6.0f, 1, false,
                        {LeftCenter, Center, RightCenter}, 0.0f,
                        {EffectFadeScaleUp}, 10.0f, {FitFraction, 333, 333},
                        "Three ripples side by side."})
{
}

ReverseRippleStyle::ReverseRippleStyle()
    : BuiltInShowStyle({"Ripple - Reverse", 0,
                        {EffectFadeScaleDown}, 8.0f, 8.0f, 1, true,
                        {Center}, 0.0f,
                        {EffectScaleDown}, 4.0f, {FitInsideMargins, 333, 333},
                        "The ripples scale from large to small."})
{
}

ReverseRippleFastStyle::ReverseRippleFastStyle()
    : BuiltInShowStyle({"Ripple - Reverse Fast", 1,
                        {EffectFadeScaleDown}, 4.0f, 8.0f, 1, true,
                        {Center}, 0.0f,
                        {EffectScaleDown}, 4.0f, {FitInsideMargins, 333, 333},
                        "Same as reverse ripple but with a slightly higher ripple frequency."})
{
}

ReverseRippleX2Style::ReverseRippleX2Style()
    : BuiltInShowStyle({"Ripple - Reverse x2", 1,
                        {EffectFadeScaleDown}, 4.0f, 8.0f, 1, true,
                        {LeftCenter, RightCenter}, 0.0f,
                        {EffectScaleDown}, 4.0f, {FitFraction, 500, 500},
                        "Two reverse ripples side by side."})
{
}

ReverseRippleX3Style::ReverseRippleX3Style()
    : BuiltInShowStyle({"Ripple - Reverse x3", 2,
                        {EffectFadeScaleDown}, 4.0f, 10.0f, 1, true,
                        {LeftCenter, Center, RightCenter}, 0.0f,
                        {EffectScaleDown}, 6.0f, {FitFraction, 333, 333},
                        "Three reverse ripples side by side."})
{
}

YoYoStyle::YoYoStyle()
    : BuiltInShowStyle({"Yo Yo", 1,
                        {EffectFadeScaleDown}, 16.0f, 8.0f, 1, true,
                        {Center}, 0.0f,
                        {EffectFadeScaleUp}, 8.0f, {FitInsideMargins, 500, 500},
                        "Images scale down and up creating the illusion that they are moving down and up."})
{
}

TeeterTotterStyle::TeeterTotterStyle()
    : BuiltInShowStyle({"Seesaw", 1,
                        {EffectFadeScaleDown}, 4.0f, 4.0f, 1, true,
                        {LeftCenter, RightCenter}, 0.0f,
                        {EffectFadeScaleUp}, 4.0f, {FitFraction, 500, 500},
                        "Two images side by side alternating between small and large scales."})
{
}

PageFlipperStyle::PageFlipperStyle()
    : BuiltInShowStyle({"Page Flipper", 0,
                        {EffectCut}, 2.0f, 2.0f, 1, false,
                        {Center}, 0.0f,
                        {EffectSlide}, 2.0f, {FitInsideMargins, 500, 500},
                        "One image on top of another. The image on top slides away to reveal image on "
                        "bottom. Works best with equal sized images."})
{
}

PageFlipperX2Style::PageFlipperX2Style()
    : BuiltInShowStyle({"Page Flipper - x2", 1,
                        {EffectCut}, 2.0f, 2.0f, 1, false,
                        {LeftCenter, RightCenter}, 4.0f,
                        {EffectSlide}, 2.0f, {FitFraction, 500, 500},
                        "Two page flippers side by side."})
{
}

PageFlipperX3Style::PageFlipperX3Style()
    : BuiltInShowStyle({"Page Flipper - x3", 2,
                        {EffectCut}, 2.0f, 2.0f, 1, false,
                        {LeftCenter, Center, RightCenter}, 6.0f,
                        {EffectSlide}, 2.0f, {FitFraction, 333, 333},
                        "Three page flippers side by side."})
{
}

TakeAwayStyle::TakeAwayStyle()
    : BuiltInShowStyle({"Take Away", 0,
                        {EffectSlide}, 2.0f, 2.0f, 1, true,
                        {Center}, 2.0f,
                        {EffectSlide}, 2.0f, {FitInsideMargins, 500, 500},
                        "When an image moves in, the on stage image moves out."})
{
}

TakeAwayX2Style::TakeAwayX2Style()
    : BuiltInShowStyle({"Take Away - x2", 1,
                        {EffectSlide}, 2.0f, 2.0f, 1, true,
                        {LeftCenter, RightCenter}, 4.0f,
                        {EffectSlide}, 2.0f, {FitFraction, 500, 500},
                        "Two Take Aways side by side."})
{
}

TakeAwayX3Style::TakeAwayX3Style()
    : BuiltInShowStyle({"Take Away - x3", 2,
                        {EffectSlide}, 2.0f, 2.0f, 1, true,
                        {LeftCenter, Center, RightCenter}, 6.0f,
                        {EffectSlide}, 2.0f, {FitFraction, 333, 333},
                        "Three Take Aways side by side."})
{
}

ShoveOffStyle::ShoveOffStyle()
    : BuiltInShowStyle({"Shove Off", 0,
                        {EffectSlide}, 4.0f, 2.0f, 1, true,
                        {Center}, 2.0f,
                        {EffectSlide}, 2.0f, {FitInsideMargins, 500, 500},
                        "As an image starts to moves in, the on stage image moves out."})
{
}

ShoveOffX2Style::ShoveOffX2Style()
    : BuiltInShowStyle({"Shove Off - x2", 1,
                        {EffectSlide}, 4.0f, 4.0f, 1, true,
                        {LeftCenter, RightCenter}, 4.0f,
                        {EffectSlide}, 4.0f, {FitFraction, 500, 500},
                        "Two Shove Offs side by side."})
{
}

ShoveOffX3Style::ShoveOffX3Style()
    : BuiltInShowStyle({"Shove Off - x3", 2,
                        {EffectSlide}, 4.0f, 4.0f, 1, true,
                        {LeftCenter, Center, RightCenter}, 8.0f,
                        {EffectSlide}, 4.0f, {FitFraction, 333, 333},
                        "Three Shove Offs side by side."})
{
}

ShuffleStyle::ShuffleStyle()
    : BuiltInShowStyle({"Shuffle", 2,
                        {EffectSlide}, 4.1f, 2.0f, 3, true,
                        {LeftCenter, Center, RightCenter}, 0.0f,
                        {EffectSlide}, 2.0f, {FitFraction, 333, 333},
                        "Three images slide on and off the stage."})
{
}

ShuffleRandomStyle::ShuffleRandomStyle()
    : BuiltInShowStyle({"Shuffle - Random", 2,
                        {EffectSlide}, 4.1f, 2.0f, 3, true,
                        {}, 0.0f,
                        {EffectSlide}, 2.0f, {FitFraction, 333, 333},
                        "Same as shuffle except the positions are chosen randomely."})
{
}

ShuffleHoldStyle::ShuffleHoldStyle()
    : BuiltInShowStyle({"Shuffle - and Hold", 2,
                        {EffectSlide}, 6.1f, 2.0f, 3, true,
                        {LeftCenter, Center, RightCenter}, 2.0f,
                        {EffectSlide}, 2.0f, {FitFraction, 333, 333},
                        "Three images slide on the stage, hold, and then slide off."})
{
}

ShufflePerimeterStyle::ShufflePerimeterStyle()
    : BuiltInShowStyle({"Shuffle - Perimeter", 2,
                        {EffectSlide}, 4.1f, 2.0f, 3, true,
                        {TopLeft, BottomRight, TopRight, BottomLeft, TopCenter, BottomCenter, LeftCenter,
                         RightCenter}, 0.0f,
                        {EffectSlide}, 2.0f, {FitFraction, 300, 300},
                        "Three images slide on and off the stage's perimeter."})
{
}

MorpherStyle::MorpherStyle()
    : BuiltInShowStyle({"Morpher", 0,
                        {EffectFade}, 4.0f, 2.0f, 1, false,
                        {Center}, 2.0f,
                        {EffectFade}, 2.0f, {FitInsideMargins, 500, 500},
                        "Overlapping fades 'morph' images from one to the next."})
{
}

MorpherX2Style::MorpherX2Style()
    : BuiltInShowStyle({"Morpher - x2", 1,
                        {EffectFade}, 5.0f, 2.0f, 1, false,
                        {LeftCenter, RightCenter}, 8.0f,
                        {EffectFade}, 2.0f, {FitFraction, 500, 500},
                        "Two Morphers side by side."})
{
}

MorpherX3Style::MorpherX3Style()
    : BuiltInShowStyle({"Morpher - x3", 2,
                        {EffectFade}, 4.0f, 2.0f, 1, false,
                        {LeftCenter, Center, RightCenter}, 10.0f,
                        {EffectFade}, 2.0f, {FitFraction, 333, 333},
                        "Three Morphers side by side."})
{
}

BeamMeUpStyle::BeamMeUpStyle()
    : BuiltInShowStyle({"Beam Me Up", 1,
                        {EffectFade}, 6.0f, 2.0f, 1, false,
                        {}, 2.0f,
                        {EffectFade}, 2.0f, {FitInsideMargins, 500, 500},
                        "Images fade away and reappear - transporter style."})
{
}

DriftersStyle::DriftersStyle()
    : BuiltInShowStyle({"Drifters", 2,
                        {EffectSlideFadeScaleUp}, 8.0f, 4.0f, 3, false,
                        {}, 0.0f,
                        {EffectSlideFadeScaleUp}, 8.0f, {FitFraction, 333, 333},
                        "Images 'drift' by scaling up and fading away."})
{
}

HurryUpAndWaitStyle::HurryUpAndWaitStyle()
    : BuiltInShowStyle({"Hurry Up and Wait", 2,
                        {EffectSlide}, 3.0f, 0.5f, 1, false,
                        {}, 0.0f,
                        {EffectSlideFade}, 10.0f, {FitFraction, 450, 450},
                        "Images slide in quickly and move off slowly."})
{
}

WaitAndHurryUpStyle::WaitAndHurryUpStyle()
    : BuiltInShowStyle({"Wait and Hurry Up", 2,
                        {EffectSlideFade}, 3.0f, 10.0f, 1, false,
                        {}, 0.0f,
                        {EffectSlide}, 0.5f, {FitFraction, 450, 450},
                        "Images slide in slowly and move off quickly."})
{
}

RowRowRowStyle::RowRowRowStyle()
    : BuiltInShowStyle({"Row Row Row", 2,
                        {EffectScaleUp}, 3.0f, 1.0f, 3, false,
                        {TopLeft, TopCenter, TopRight, LeftCenter, Center, RightCenter, BottomLeft,
                         BottomCenter, BottomRight}, 1.0f,
                        {EffectSlide}, 1.0f, {FitFraction, 333, 333},
                        "Images appear in alternating rows."})
{
}

ColColColStyle::ColColColStyle()
    : BuiltInShowStyle({"Col Col Col", 2,
                        {EffectScaleUp}, 3.0f, 1.0f, 3, false,
                        {TopLeft, LeftCenter, BottomLeft, TopCenter, Center, BottomCenter, TopRight,
                         RightCenter, BottomRight}, 1.0f,
                        {EffectSlide}, 1.0f, {FitFraction, 333, 333},
                        "Images appear in alternating columns."})
{
}

ThreeAndOneStyle::ThreeAndOneStyle()
    : BuiltInShowStyle({"Three and One", 2,
                        {EffectSlide}, 3.0f, 1.0f, 4, false,
                        {TopLeft, TopCenter, TopRight, BottomCenter}, 1.0f,
                        {EffectSlide}, 1.0f, {FitFraction, 333, 333},
                        "Three images on top and on one bottom."})
{
}

OneAndThreeStyle::OneAndThreeStyle()
    : BuiltInShowStyle({"One and Three", 2,
                        {EffectSlide}, 3.0f, 1.0f, 4, false,
                        {TopCenter, BottomLeft, BottomCenter, BottomRight}, 1.0f,
                        {EffectSlide}, 1.0f, {FitFraction, 333, 333},
                        "One image on top and three images on the bottom."})
{
}

FourCornersStyle::FourCornersStyle()
    : BuiltInShowStyle({"Four Corners", 2,
                        {EffectSlide}, 3.0f, 1.0f, 4, false,
                        {TopLeft, TopRight, BottomLeft, BottomRight}, 1.0f,
                        {EffectSlide}, 1.0f, {FitFraction, 500, 500},
                        "One image in each corner."})
{
}

TotalChaosStyle::TotalChaosStyle()
    : BuiltInShowStyle({"Total Chaos", 2,
                        {EffectCut, EffectFade, EffectSlide, EffectScaleUp, EffectSlideFade,
                         EffectSlideScaleUp, EffectFadeScaleUp, EffectFadeScaleDown, EffectSlideFadeScaleUp,
                         EffectSlideFadeScaleDown}, 0.5f, 0.5f, 3, false,
                        {}, 0.0f,
                        {EffectFade, EffectSlide, EffectScaleDown, EffectSlideFade, EffectSlideScaleDown,
                         EffectFadeScaleUp, EffectFadeScaleDown, EffectSlideFadeScaleUp,
                         EffectSlideFadeScaleDown}, 0.5f, {FitFraction, 450, 450},
                        "Lots of effects combined with fast timing resulting in 'chaos'."})
{
}

TriDropStyle::TriDropStyle()
    : BuiltInShowStyle({"Tri-drop", 1,
                        {EffectFadeScaleDown}, 6.3f, 2.1f, 3, true,
                        {TopLeft, BottomCenter, TopRight, BottomLeft, TopCenter, BottomRight}, 4.2f,
                        {EffectFadeScaleDown}, 2.1f, {FitFraction, 500, 500},
                        "Images drop by in triplets, alternating positions."})
{
}

XWingAtOnceStyle::XWingAtOnceStyle()
    : BuiltInShowStyle({"X-Wing (at once)", 2,
                        {EffectSlideFade}, 6.3f, 2.1f, 5, true,
                        {TopLeft, TopRight, BottomLeft, BottomRight, Center}, 4.2f,
                        {EffectFadeScaleDown}, 2.1f, {FitFraction, 450, 450},
                        "Five images slide in to X pattern, then fade for next group."})
{
}

XWingBuildUpStyle::XWingBuildUpStyle()
    : BuiltInShowStyle({"X-Wing (built up)", 2,
                        {EffectSlideFade}, 3.4f, 2.0f, 1, true,
                        {TopLeft, TopRight, BottomLeft, BottomRight, Center}, 15.5f,
                        {EffectFadeScaleDown}, 3.0f, {FitFraction, 450, 450},
                        "Images slide in to X pattern one at a time."})
{
}

DuelingDiagonalStyle::DuelingDiagonalStyle()
    : BuiltInShowStyle({"Dueling diagonals", 1,
                        {EffectFade}, 7.4f, 1.4f, 2, true,
                        {TopLeft, BottomRight, BottomLeft, TopRight}, 4.1f,
                        {EffectFade}, 2.0f, {FitFraction, 550, 550},
                        "Images appear in pairs in alternating corners."})
{
}
// clang-format on

void appendBuiltInStyles(std::vector<std::unique_ptr<ShowStylesDb::StylesIfc>>& styles)
{
    styles.push_back(std::make_unique<ClassicSs>());
    styles.push_back(std::make_unique<PulsarStyle>());
    styles.push_back(std::make_unique<PulsarX2Style>());
    styles.push_back(std::make_unique<PulsarX3Style>());
    styles.push_back(std::make_unique<RippleStyle>());
    styles.push_back(std::make_unique<RippleFastStyle>());
    styles.push_back(std::make_unique<RippleX2Style>());
    styles.push_back(std::make_unique<RippleX3Style>());
    styles.push_back(std::make_unique<ReverseRippleStyle>());
    styles.push_back(std::make_unique<ReverseRippleFastStyle>());
    styles.push_back(std::make_unique<ReverseRippleX2Style>());
    styles.push_back(std::make_unique<ReverseRippleX3Style>());
    styles.push_back(std::make_unique<YoYoStyle>());
    styles.push_back(std::make_unique<TeeterTotterStyle>());
    styles.push_back(std::make_unique<PageFlipperStyle>());
    styles.push_back(std::make_unique<PageFlipperX2Style>());
    styles.push_back(std::make_unique<PageFlipperX3Style>());
    styles.push_back(std::make_unique<TakeAwayStyle>());
    styles.push_back(std::make_unique<TakeAwayX2Style>());
    styles.push_back(std::make_unique<TakeAwayX3Style>());
    styles.push_back(std::make_unique<ShoveOffStyle>());
    styles.push_back(std::make_unique<ShoveOffX2Style>());
    styles.push_back(std::make_unique<ShoveOffX3Style>());
    styles.push_back(std::make_unique<ShuffleStyle>());
    styles.push_back(std::make_unique<ShuffleRandomStyle>());
    styles.push_back(std::make_unique<ShuffleHoldStyle>());
    styles.push_back(std::make_unique<ShufflePerimeterStyle>());
    styles.push_back(std::make_unique<MorpherStyle>());
    styles.push_back(std::make_unique<MorpherX2Style>());
    styles.push_back(std::make_unique<MorpherX3Style>());
    styles.push_back(std::make_unique<BeamMeUpStyle>());
    styles.push_back(std::make_unique<DriftersStyle>());
    styles.push_back(std::make_unique<HurryUpAndWaitStyle>());
    styles.push_back(std::make_unique<WaitAndHurryUpStyle>());
    styles.push_back(std::make_unique<RowRowRowStyle>());
    styles.push_back(std::make_unique<ColColColStyle>());
    styles.push_back(std::make_unique<ThreeAndOneStyle>());
    styles.push_back(std::make_unique<OneAndThreeStyle>());
    styles.push_back(std::make_unique<FourCornersStyle>());
    styles.push_back(std::make_unique<TotalChaosStyle>());
    styles.push_back(std::make_unique<TriDropStyle>());
    styles.push_back(std::make_unique<XWingAtOnceStyle>());
    styles.push_back(std::make_unique<XWingBuildUpStyle>());
    styles.push_back(std::make_unique<DuelingDiagonalStyle>());
}

} // namespace corvala::app
