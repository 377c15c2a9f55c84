/*
 * Draws text screen lines into a 32-bit pixel buffer with the fixed font. Each line becomes its
 * glyphs, and its width is the glyph count times the glyph width. TextScreenLayout places the
 * boxes, and each glyph's set bits are written in the colour. Unset bits leave the pixels
 * untouched, which is why the buffer must already be black.
 */
#include "saver/TextPixels.h"

#include "saver/FixedFont.h"
#include "saver/TextScreenLayout.h"

#include <algorithm>

namespace corvala::saver {

script::Rect drawTextPixels(const PixelArea& area, const std::vector<std::string>& lines, std::uint32_t colour,
                            TextScreen::Alignment alignment)
{
    // A null buffer, an empty area or a stride shorter than a row draws nothing and covers
    // nothing.
    if (area.pixels == nullptr || area.width <= 0 || area.height <= 0 || area.stride < area.width) {
        return {};
    }
    std::vector<std::vector<std::uint8_t>> glyphs;
    std::vector<int> widths;
    for (const std::string& line : lines) {
        glyphs.push_back(FixedFont::glyphsOf(line));
        widths.push_back(static_cast<int>(glyphs.back().size()) * FixedFont::glyphWidth);
    }
    const auto boxes = TextScreenLayout::place(widths, FixedFont::height, area.width, area.height, alignment);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const script::Rect& box = boxes[i];
        // Only the rows and the glyphs that fall inside the area are visited, so
        // a line far longer than the area costs no more than one that fits.
        const int firstRow = std::max(0, -box.top);
        // Rows are clipped to the area: a box whose top is -3 starts at glyph row 3, and near the
        // bottom endRow stops at the area's last row.
        const int endRow = std::min(FixedFont::height, area.height - box.top);
        // Glyphs wholly left of the area are skipped. With a glyph width of 8 and a box left of
        // -20, drawing starts at glyph 2, whose left is -4; its columns below 0 are dropped by the
        // per-pixel check.
        const int firstGlyph = std::max(0, -box.left / FixedFont::glyphWidth);
        for (std::size_t g = static_cast<std::size_t>(firstGlyph); g < glyphs[i].size(); ++g) {
            const int left = box.left + static_cast<int>(g) * FixedFont::glyphWidth;
            if (left >= area.width) {
                break;
            }
            const std::uint8_t* rows = FixedFont::rowsOf(glyphs[i][g]);
            for (int row = firstRow; row < endRow; ++row) {
                std::uint32_t* out = area.pixels + static_cast<std::ptrdiff_t>(box.top + row) * area.stride;
                for (int bit = 0; bit < FixedFont::glyphWidth; ++bit) {
                    const int x = left + bit;
                    // 0x80 >> bit makes a row byte's top bit the glyph's leftmost column.
                    if ((rows[row] & (0x80 >> bit)) != 0 && x >= 0 && x < area.width) {
                        out[x] = colour;
                    }
                }
            }
        }
    }
    // The covered box comes from the same boxes, cut to the area.
    return TextScreenLayout::covered(boxes, area.width, area.height);
}

} // namespace corvala::saver
