#pragma once

namespace corvala::gui::drag_scroll {

// While thumbnails are dragged, a pointer near an edge scrolls the grid one row
// toward it: from 5 pixels inside the edge to 10 pixels outside it, so that a
// hand overshooting the edge still scrolls. y is the pointer's height in the view
// (negative above it), height the view's. -1 for a row up, +1 for a row down, 0
// for none (also when no rows are hidden on that side).
int step(int y, int height, bool rowsHiddenAbove, bool rowsHiddenBelow);

} // namespace corvala::gui::drag_scroll
