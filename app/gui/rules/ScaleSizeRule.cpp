/*
 * Builds the scale the On Screen page writes. loaded seeds the last sizes from the project, and
 * scaleFor refreshes them from the pixel or percent lists when the option is one of those two. Any
 * other option reuses the last sizes.
 */
#include "app/gui/rules/ScaleSizeRule.h"

namespace corvala::gui {

using compiler::AutoShowTypes;

namespace {

int valueOf(const ScaleSizeRule::Values& lists, ScaleSizeRule::List list)
{
    // The enum's order is the array's order, PixelWidth at 0 through PercentHeight at 3.
    return lists[static_cast<std::size_t>(list)];
}

} // namespace

bool ScaleSizeRule::listEnabled(List list, int option)
{
    const bool pixels = list == List::PixelWidth || list == List::PixelHeight;
    // Options other than fit in pixels and fit in a fraction enable no list.
    return pixels ? option == AutoShowTypes::FitPixels : option == AutoShowTypes::FitFraction;
}

void ScaleSizeRule::loaded(const AutoShowTypes::StaticScaleOptions& scale)
{
    m_lastMaxWidth = scale.maxWidth;
    m_lastMaxHeight = scale.maxHeight;
}

AutoShowTypes::StaticScaleOptions ScaleSizeRule::scaleFor(int option, const Values& lists)
{
    // Fit in pixels with lists {400, 300, 500, 450} writes 400 by 300 and remembers them for an
    // option that uses no list.
    if (option == AutoShowTypes::FitPixels) {
        m_lastMaxWidth = valueOf(lists, List::PixelWidth);
        m_lastMaxHeight = valueOf(lists, List::PixelHeight);
    } else if (option == AutoShowTypes::FitFraction) {
        m_lastMaxWidth = valueOf(lists, List::PercentWidth);
        m_lastMaxHeight = valueOf(lists, List::PercentHeight);
    }
    AutoShowTypes::StaticScaleOptions scale;
    scale.option = option;
    scale.maxWidth = m_lastMaxWidth;
    scale.maxHeight = m_lastMaxHeight;
    return scale;
}

} // namespace corvala::gui
