#pragma once

#include <QString>

#include <array>

namespace corvala::gui {

// The status bar after a click in the thumbnail grid, with one record selected:
// its path, its picture size when known or else its number, and the count.
std::array<QString, 3> oneSelectedTexts(const QString& path, int width, int height, int index, int recordCount);
// With several selected.
std::array<QString, 3> manySelectedTexts(int selected, int recordCount);

// "Width=%d x Height=%d", also in the record properties.
QString dimensionsText(int width, int height);

} // namespace corvala::gui
