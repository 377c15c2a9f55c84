/*
 * Maps the numeric codes of effects, on-screen positions and scale options to the words of style
 * files. Effect words come from the shared transition effect table, position words from a fixed
 * array indexed by code, and scale options from a small two-way table searched linearly in both
 * directions.
 */
#include "app/styles/StyleFileWords.h"

#include "engine/compiler/TransitionEffectTable.h"

#include <array>

namespace corvala::app {

namespace {

constexpr std::array<std::string_view, StyleFileWords::NumPositionWords> positionWords = {
    "Center", "Top", "Bottom", "Left", "Right", "UpperLeft", "UpperRight", "LowerLeft", "LowerRight",
};

struct ScaleWord {
    int option;
    std::string_view word;
};

// Each option is a single value; a combined value such as 3 matches no entry, is written as
// "none", and reads back as 0.
constexpr std::array<ScaleWord, 4> scaleWords = {{{1, "screen"}, {2, "pixel"}, {4, "percent"}, {8, "size"}}};

} // namespace

std::string_view StyleFileWords::effectWord(int code)
{
    const compiler::TransitionEffect* effect = compiler::findTransitionEffect(code);
    return effect != nullptr ? effect->styleWord : std::string_view();
}

std::string_view StyleFileWords::positionWord(int code)
{
    return code >= 0 && code < NumPositionWords ? positionWords[static_cast<std::size_t>(code)] : std::string_view();
}

std::string_view StyleFileWords::scaleTypeWord(int option)
{
    for (const ScaleWord& entry : scaleWords) {
        if (entry.option == option) {
            return entry.word;
        }
    }
    return "none";
}

int StyleFileWords::scaleTypeFromWord(std::string_view word)
{
    for (const ScaleWord& entry : scaleWords) {
        if (entry.word == word) {
            return entry.option;
        }
    }
    return 0;
}

} // namespace corvala::app
