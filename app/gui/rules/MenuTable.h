#pragma once

#include <span>
#include <string_view>

namespace corvala::gui {

// Entries of a menu that are not commands of their own.
namespace menu {
inline constexpr int Separator = 0;
inline constexpr int ToolbarsSubmenu = -1;  // the bars' toggles, in the bars' order
inline constexpr int ThumbSizeSubmenu = -2; // the Thumb Size popup (menu 267)
} // namespace menu

// One menu of the menu bar: its title and its entries (command ids, or the
// entries above). The Recent Projects command stands for the recent-file list.
struct MenuRow {
    std::string_view title;
    std::span<const int> entries;
};

std::span<const MenuRow> menuTable();

} // namespace corvala::gui
