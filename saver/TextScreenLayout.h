#pragma once

#include "engine/script/Rect.h"
#include "saver/TextScreen.h"

#include <vector>

namespace corvala::saver {

// Where the lines of a text screen go, for every window system's painter alike.
// Top-left: the first line's box at the window's corner, the others below it.
// Centred: each line centred across the window and the block of lines down it.
// A line wider than the window, or lines taller than it, are not wrapped: they
// stay centred (or at the corner) and what falls outside is cut off.
class TextScreenLayout {
public:
    // The box a line's glyphs fill; it may reach beyond the window.
    using Line = script::Rect;

    // The boxes of lines of the given widths, lineHeight apart, on a window of
    // width x height.
    static std::vector<Line> place(const std::vector<int>& widths, int lineHeight, int width, int height,
                                   TextScreen::Alignment alignment);
    // The part of a width x height window that the lines cover: the smallest box
    // around them, cut to the window; empty ({0, 0, 0, 0}) when none shows.
    static script::Rect covered(const std::vector<Line>& lines, int width, int height);
};

} // namespace corvala::saver
