#pragma once

#include "engine/compiler/AutoShowTypes.h"

#include <array>

namespace corvala::gui {

// The four size lists of the On Screen page and the scale they make. The pixel
// lists serve the "fit in pixels" option and the percent lists the "fit in a
// fraction" option; the others use no list. Each option's lists hold a size of
// their own, and an option without lists keeps the last sizes written, so that
// choosing it and coming back finds them again.
class ScaleSizeRule {
public:
    enum class List { PixelWidth, PixelHeight, PercentWidth, PercentHeight };
    static constexpr int NumLists = 4;
    using Values = std::array<int, NumLists>;

    static bool listEnabled(List list, int option);

    // After the project's scale was loaded into the page.
    void loaded(const compiler::AutoShowTypes::StaticScaleOptions& scale);
    // The scale the page writes for the option chosen and what the lists show.
    compiler::AutoShowTypes::StaticScaleOptions scaleFor(int option, const Values& lists);

private:
    int m_lastMaxWidth = 500;
    int m_lastMaxHeight = 500;
};

} // namespace corvala::gui
