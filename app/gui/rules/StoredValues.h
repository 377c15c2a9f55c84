#pragma once

#include <algorithm>

namespace corvala::gui {

// Values of the settings file come from outside the program (an older version, a
// hand edit): the windows bring them into the range they can show before use.
inline int clampThumbSize(int size)
{
    return std::clamp(size, 25, 250);
}

// 0 file title, 1 file path, 2 modification date, 3 file size.
inline int clampSortKey(int key)
{
    return std::clamp(key, 0, 3);
}

} // namespace corvala::gui
