/*
 * Maps a dragging pointer's height in the view to a scroll step of one row or none.
 */
#include "app/gui/rules/DragAutoScroll.h"

namespace corvala::gui::drag_scroll {

namespace {
constexpr int Inside = 5;
constexpr int Outside = 10;
} // namespace

int step(int y, int height, bool rowsHiddenAbove, bool rowsHiddenBelow)
{
    if (y >= -Outside && y < Inside && rowsHiddenAbove) {
        return -1;
    }
    // For a height of 200, this band is y from 196 to 210. The upper band is tested first, so in a
    // view too short for both bands not to overlap, up wins.
    if (y > height - Inside && y <= height + Outside && rowsHiddenBelow) {
        return 1;
    }
    return 0;
}

} // namespace corvala::gui::drag_scroll
