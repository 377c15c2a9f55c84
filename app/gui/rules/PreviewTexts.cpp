/*
 * Supplies the unavailable-preview message and picks a text shade from the stage colour's weighted
 * brightness.
 */
#include "app/gui/rules/PreviewTexts.h"

namespace corvala::gui {

QString previewUnavailableText()
{
    return QStringLiteral("Preview unavailable for current Display Settings.");
}

TextShade textShadeOver(std::uint32_t stageColour)
{
    const double r = stageColour & 0xFF;
    const double g = (stageColour >> 8) & 0xFF;
    const double b = (stageColour >> 16) & 0xFF;
    // Mid grey 0x00808080 weighs 128 × 1.01 = 129.28, not below 128, so its text is black.
    return 0.3 * r + 0.6 * g + 0.11 * b < 128 ? TextShade::White : TextShade::Black;
}

} // namespace corvala::gui
