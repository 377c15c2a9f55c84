#pragma once

#include <QString>

#include <vector>

namespace corvala::gui {

// The maximum-size lists of the On Screen page: pixels from 200 to 900 in steps
// of 50, and thousandths of the space inside the margins shown as percentages
// (333 is "33.3%"). The project only ever receives a list entry.
namespace scale_lists {

enum class ListKind { Pixels, Percent };
enum class OptionActive { Yes, No };

// The entry a list shows while its option is not the project's (500 pixels, 45.0%).
constexpr int InactiveEntry = 6;

const std::vector<int>& entries(ListKind kind);
QString entryText(ListKind kind, int value);
// The first entry at or above value while the option is active (the largest for
// a value above the list), InactiveEntry otherwise.
int choose(ListKind kind, int value, OptionActive active);

} // namespace scale_lists
} // namespace corvala::gui
