// Reads arbitrary bytes as a user style file. Whatever loads must hold values the
// show can use, and the text it saves must load again to the same style.

#include "app/styles/CIniFile.h"
#include "app/styles/UserDefinedStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using corvala::app::CIniFile;
using corvala::app::UserDefinedStyle;

// Both bounds are inclusive. A NaN fails both comparisons, so a NaN time that was loaded counts as
// out of range.
bool secondsInRange(float seconds)
{
    return seconds >= 0.0f && seconds <= UserDefinedStyle::MaxSeconds;
}

// The ranges every loaded style must hold. Each of the four times must lie in [0, MaxSeconds], a
// group must have at least MinImagesPerInterval images, and there must be 0 to 9 positions, so the
// count can be used to index the positions.
bool inRange(const UserDefinedStyle::Info& info)
{
    return secondsInRange(info.transInDelay) && secondsInRange(info.transInDuration) &&
           secondsInRange(info.onStageDuration) && secondsInRange(info.transOutDuration) &&
           info.numImagesPerInterval >= UserDefinedStyle::MinImagesPerInterval && info.numPositions >= 0 &&
           info.numPositions <= 9;
}

// Saved reals carry seven significant digits, so times come back that close.
bool closeEnough(float a, float b)
{
    // The tolerance is relative above 1 and absolute below it. For a = 59.5 a difference up to
    // 5.95e-5 passes; for a = 0.2 the limit is 1e-6.
    return std::fabs(a - b) <= 1e-6f * std::fmax(1.0f, std::fabs(a));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CIniFile ini;
    // The bytes go in as one text, NULs included. Input the style refuses ends the run below
    // without fault.
    ini.readText(std::string_view(reinterpret_cast<const char*>(data), size));
    UserDefinedStyle style;
    if (!style.loadFrom(ini)) {
        return 0;
    }
    const UserDefinedStyle::Info& info = style.getInfo();
    if (!inRange(info)) {
        // An abort is how the fuzzer is told the input broke a rule.
        std::abort();
    }

    CIniFile saved;
    // The round trip goes through the saved text rather than the CIniFile object, so the writer's
    // formatting is parsed again too.
    saved.readText(style.toIniFile().getText());
    UserDefinedStyle again;
    if (!again.loadFrom(saved)) {
        std::abort();
    }
    const UserDefinedStyle::Info& back = again.getInfo();
    // Positions are compared only up to the loaded count. Entries beyond it take no part in the
    // style.
    const bool same =
        back.transInEffects == info.transInEffects && back.transOutEffects == info.transOutEffects &&
        back.numImagesPerInterval == info.numImagesPerInterval && back.transInFront == info.transInFront &&
        back.randomOrder == info.randomOrder && back.numPositions == info.numPositions &&
        std::equal(info.positions.begin(), info.positions.begin() + info.numPositions, back.positions.begin()) &&
        back.staticScaleOptions == info.staticScaleOptions && closeEnough(back.transInDelay, info.transInDelay) &&
        closeEnough(back.transInDuration, info.transInDuration) &&
        closeEnough(back.onStageDuration, info.onStageDuration) &&
        closeEnough(back.transOutDuration, info.transOutDuration);
    if (!same) {
        std::abort();
    }
    return 0;
}
