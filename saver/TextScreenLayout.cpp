/*
 * Places text screen lines as boxes and finds the part of the window they cover; each painter uses
 * both, so every window system lays out text alike.
 */
#include "saver/TextScreenLayout.h"

#include <algorithm>

namespace corvala::saver {

std::vector<TextScreenLayout::Line> TextScreenLayout::place(const std::vector<int>& widths, int lineHeight, int width,
                                                            int height, TextScreen::Alignment alignment)
{
    const bool centred = alignment == TextScreen::Centred;
    std::vector<Line> lines;
    int top = centred ? (height - lineHeight * static_cast<int>(widths.size())) / 2 : 0;
    for (const int lineWidth : widths) {
        const int left = centred ? (width - lineWidth) / 2 : 0;
        lines.push_back({left, top, left + lineWidth, top + lineHeight});
        top += lineHeight;
    }
    return lines;
}

script::Rect TextScreenLayout::covered(const std::vector<Line>& lines, int width, int height)
{
    script::Rect box;
    bool any = false;
    for (const Line& line : lines) {
        const script::Rect cut{std::max(line.left, 0), std::max(line.top, 0), std::min(line.right, width),
                               std::min(line.bottom, height)};
        // Lines wholly outside the window are skipped, so they never widen the box.
        if (cut.left >= cut.right || cut.top >= cut.bottom) {
            continue;
        }
        box = any ? script::Rect{std::min(box.left, cut.left), std::min(box.top, cut.top),
                                 std::max(box.right, cut.right), std::max(box.bottom, cut.bottom)}
                  : cut;
        any = true;
    }
    // When no line shows, the box is returned as it was default-constructed.
    return box;
}

} // namespace corvala::saver
