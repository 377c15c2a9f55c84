#pragma once

#include "app/styles/BuiltInShowStyle.h"

#include <memory>
#include <vector>

namespace corvala::app {

// The 44 built-in styles, one class each, in the order of the style list. Their
// names, descriptions (typos included) and values are what users know the styles
// by, and project parameters are matched against them exactly.

class ClassicSs final : public BuiltInShowStyle {
public:
    ClassicSs();
};

class PulsarStyle final : public BuiltInShowStyle {
public:
    PulsarStyle();
};

class PulsarX2Style final : public BuiltInShowStyle {
public:
    PulsarX2Style();
};

class PulsarX3Style final : public BuiltInShowStyle {
public:
    PulsarX3Style();
};

class RippleStyle final : public BuiltInShowStyle {
public:
    RippleStyle();
};

class RippleFastStyle final : public BuiltInShowStyle {
public:
    RippleFastStyle();
};

class RippleX2Style final : public BuiltInShowStyle {
public:
    RippleX2Style();
};

class RippleX3Style final : public BuiltInShowStyle {
public:
    RippleX3Style();
};

class ReverseRippleStyle final : public BuiltInShowStyle {
public:
    ReverseRippleStyle();
};

class ReverseRippleFastStyle final : public BuiltInShowStyle {
public:
    ReverseRippleFastStyle();
};

class ReverseRippleX2Style final : public BuiltInShowStyle {
public:
    ReverseRippleX2Style();
};

class ReverseRippleX3Style final : public BuiltInShowStyle {
public:
    ReverseRippleX3Style();
};

class YoYoStyle final : public BuiltInShowStyle {
public:
    YoYoStyle();
};

class TeeterTotterStyle final : public BuiltInShowStyle {
public:
    TeeterTotterStyle();
};

class PageFlipperStyle final : public BuiltInShowStyle {
public:
    PageFlipperStyle();
};

class PageFlipperX2Style final : public BuiltInShowStyle {
public:
    PageFlipperX2Style();
};

class PageFlipperX3Style final : public BuiltInShowStyle {
public:
    PageFlipperX3Style();
};

class TakeAwayStyle final : public BuiltInShowStyle {
public:
    TakeAwayStyle();
};

class TakeAwayX2Style final : public BuiltInShowStyle {
public:
    TakeAwayX2Style();
};

class TakeAwayX3Style final : public BuiltInShowStyle {
public:
    TakeAwayX3Style();
};

class ShoveOffStyle final : public BuiltInShowStyle {
public:
    ShoveOffStyle();
};

class ShoveOffX2Style final : public BuiltInShowStyle {
public:
    ShoveOffX2Style();
};

class ShoveOffX3Style final : public BuiltInShowStyle {
public:
    ShoveOffX3Style();
};

class ShuffleStyle final : public BuiltInShowStyle {
public:
    ShuffleStyle();
};

class ShuffleRandomStyle final : public BuiltInShowStyle {
public:
    ShuffleRandomStyle();
};

class ShuffleHoldStyle final : public BuiltInShowStyle {
public:
    ShuffleHoldStyle();
};

class ShufflePerimeterStyle final : public BuiltInShowStyle {
public:
    ShufflePerimeterStyle();
};

class MorpherStyle final : public BuiltInShowStyle {
public:
    MorpherStyle();
};

class MorpherX2Style final : public BuiltInShowStyle {
public:
    MorpherX2Style();
};

class MorpherX3Style final : public BuiltInShowStyle {
public:
    MorpherX3Style();
};

class BeamMeUpStyle final : public BuiltInShowStyle {
public:
    BeamMeUpStyle();
};

class DriftersStyle final : public BuiltInShowStyle {
public:
    DriftersStyle();
};

class HurryUpAndWaitStyle final : public BuiltInShowStyle {
public:
    HurryUpAndWaitStyle();
};

class WaitAndHurryUpStyle final : public BuiltInShowStyle {
public:
    WaitAndHurryUpStyle();
};

class RowRowRowStyle final : public BuiltInShowStyle {
public:
    RowRowRowStyle();
};

class ColColColStyle final : public BuiltInShowStyle {
public:
    ColColColStyle();
};

class ThreeAndOneStyle final : public BuiltInShowStyle {
public:
    ThreeAndOneStyle();
};

class OneAndThreeStyle final : public BuiltInShowStyle {
public:
    OneAndThreeStyle();
};

class FourCornersStyle final : public BuiltInShowStyle {
public:
    FourCornersStyle();
};

class TotalChaosStyle final : public BuiltInShowStyle {
public:
    TotalChaosStyle();
};

class TriDropStyle final : public BuiltInShowStyle {
public:
    TriDropStyle();
};

class XWingAtOnceStyle final : public BuiltInShowStyle {
public:
    XWingAtOnceStyle();
};

class XWingBuildUpStyle final : public BuiltInShowStyle {
public:
    XWingBuildUpStyle();
};

class DuelingDiagonalStyle final : public BuiltInShowStyle {
public:
    DuelingDiagonalStyle();
};

// Appends one object of every built-in style class, in list order.
void appendBuiltInStyles(std::vector<std::unique_ptr<ShowStylesDb::StylesIfc>>& styles);

} // namespace corvala::app
