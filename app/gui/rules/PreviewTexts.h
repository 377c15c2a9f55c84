#pragma once

#include <QString>

#include <cstdint>

namespace corvala::gui {

// Shown over the stage when the display mode lets no camera draw into a window.
QString previewUnavailableText();

enum class TextShade { White, Black };

// The text over a stage of this colour (0x00BBGGRR): white on a dark stage, black
// on a light one, by the eye's weighting of the three primaries.
TextShade textShadeOver(std::uint32_t stageColour);

} // namespace corvala::gui
