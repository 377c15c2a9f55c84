#pragma once

#include "engine/compiler/TransitionEffectTable.h"
#include "engine/script/IntRange.h"

namespace corvala::compiler {

// The enumerations and small structures of the show parameters. Their codes are
// stored in project files, style files and show archives.
class AutoShowTypes {
public:
    // The effect codes and their count come from the effect table.
    using TransitionEffectType = compiler::TransitionEffectType;
    using enum compiler::TransitionEffectType;
    static constexpr int NumEffects = NumTransitionEffects;

    // Bounds the texture size the camera uses for pictures.
    enum ImageQualityType : int { FairQuality = 0, GoodQuality = 1, BestQuality = 2 };

    enum StaticScaleOption : int { NoStaticScale = 0, FitInsideMargins = 1, FitPixels = 2, FitFraction = 4 };

    // How big a picture may be; any option but the four above leaves its fit alone.
    struct StaticScaleOptions {
        int option = FitInsideMargins;
        int maxWidth = 100;
        int maxHeight = 100;
        bool operator==(const StaticScaleOptions&) const = default;
    };

    static constexpr int DEFAULT_FPS = 50;
    static constexpr int MinFps = 10;
    static constexpr int MaxFps = 120;
    using FramesPerSec = script::IntRange<MinFps, MaxFps>;
    using Percent = script::IntRange<0, 100>;
    using PositionSlot = script::IntRange<1, 9>;

    // The labels of the transition pages, in and out, by code.
    static const char* getTransInLabel(TransitionEffectType type);
    static const char* getTransOutLabel(TransitionEffectType type);
};

} // namespace corvala::compiler
