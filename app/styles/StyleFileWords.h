#pragma once

#include <string_view>

namespace corvala::app {

// The words a user style file uses for transition effects, on-screen positions and
// scale options. They are keys and values of files that users keep and exchange,
// so they never change.
class StyleFileWords {
public:
    static constexpr int NumPositionWords = 9;

    // The word of an effect code in the effect table; empty for any other code.
    static std::string_view effectWord(int code);
    // "Center" .. "LowerRight" for the on-screen position codes 0..8; empty for any
    // other code, which a style file cannot express.
    static std::string_view positionWord(int code);
    // "screen", "pixel", "percent" and "size" for options 1, 2, 4 and 8; "none" for
    // anything else.
    static std::string_view scaleTypeWord(int option);
    // The option a "ScaleType" value names, compared exactly; 0 for any other text.
    static int scaleTypeFromWord(std::string_view word);
};

} // namespace corvala::app
