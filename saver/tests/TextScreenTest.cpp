// The text screens' window-free rules: where lines go, what the built-in font
// draws for a text, and the pixels it writes, cut to the area it is given.

#include "saver/FixedFont.h"
#include "saver/TextPixels.h"
#include "saver/TextScreenLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace corvala::saver {
namespace {

using Box = script::Rect;

// place gets each line's width, a line height of 13 and the window, and returns {left, top, right,
// bottom} per line, never clipped: 438 wide in 800 gives left (800-438)/2 = 181, and 13 tall in
// 600 gives top 293.
TEST(TextScreenLayoutTest, LinesGoToTheCornerOrTheMiddleAndAreCutNotWrapped)
{
    // Negative spare room halves toward zero: three 13-pixel lines (39) in 20 give (20-39)/2 = -9,
    // not -10, and 160 in 100 gives left -30.
    const struct Case {
        const char* name;
        std::vector<int> widths;
        int width;
        int height;
        TextScreen::Alignment alignment;
        std::vector<Box> boxes;
    } cases[] = {
        {"building screen",
         {168, 294, 168},
         800,
         600,
         TextScreen::TopLeft,
         {{0, 0, 168, 13}, {0, 13, 294, 26}, {0, 26, 168, 39}}},
        {"message", {438}, 800, 600, TextScreen::Centred, {{181, 293, 619, 306}}},
        {"odd spare pixels round down", {5}, 10, 20, TextScreen::Centred, {{2, 3, 7, 16}}},
        {"two lines centred as a block", {60, 30}, 100, 100, TextScreen::Centred, {{20, 37, 80, 50}, {35, 50, 65, 63}}},
        {"a line wider than the window stays centred", {160}, 100, 50, TextScreen::Centred, {{-30, 18, 130, 31}}},
        {"lines taller than the window stay centred",
         {6, 6, 6},
         6,
         20,
         TextScreen::Centred,
         {{0, -9, 6, 4}, {0, 4, 6, 17}, {0, 17, 6, 30}}},
        {"a line wider than the window at the corner", {900}, 800, 600, TextScreen::TopLeft, {{0, 0, 900, 13}}},
        {"no lines", {}, 800, 600, TextScreen::Centred, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses a line height of 13, the built-in font's.
        EXPECT_EQ(TextScreenLayout::place(c.widths, 13, c.width, c.height, c.alignment), c.boxes);
    }
}

// covered is the union of the line boxes cut to the 100x100 window; a line wholly outside adds
// nothing, and when no line shows the result is a default Box.
TEST(TextScreenLayoutTest, CoveredPartIsCutToTheWindow)
{
    const struct Case {
        const char* name;
        std::vector<Box> lines;
        Box covered;
    } cases[] = {
        {"inside", {{10, 10, 50, 23}, {10, 23, 30, 36}}, {10, 10, 50, 36}},
        {"cut on every side", {{-30, -5, 130, 8}, {-30, 95, 130, 108}}, {0, 0, 100, 100}},
        {"one line outside is left out", {{10, 200, 50, 213}, {10, 10, 50, 23}}, {10, 10, 50, 23}},
        {"none shows", {{-50, 10, 0, 23}, {100, 10, 120, 23}}, {}},
        {"no lines", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextScreenLayout::covered(c.lines, 100, 100), c.covered);
    }
}

// glyphsOf turns UTF-8 into Latin-1 glyph codes: characters past Latin-1 become '?', bytes that
// are not valid UTF-8 are taken as Latin-1 themselves, and a code without a glyph becomes 0.
TEST(FixedFontTest, TextBeyondLatin1ShowsAsAnXServersLatin1FontShowsIt)
{
    const struct Case {
        std::string text;
        std::vector<std::uint8_t> glyphs;
    } cases[] = {
        {"Ab", {'A', 'b'}},
        {"caf\xc3\xa9", {'c', 'a', 'f', 0xE9}},
        {"\xe6\x9d\xb1", {'?'}},          // beyond Latin-1
        {"\xe9t\xe9", {0xE9, 't', 0xE9}}, // Latin-1 bytes, not UTF-8
        {"\x85", {0}},                    // a code the font has no glyph for: its default glyph
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixedFont::glyphsOf(c.text), c.glyphs) << c.text;
        // Each glyph is 6 pixels wide, so "café" (4 glyphs) measures 24.
        EXPECT_EQ(FixedFont::width(c.text), 6 * static_cast<int>(c.glyphs.size())) << c.text;
    }
}

// An area of width x height inside a larger block of guard pixels, so that a
// write outside the area shows.
struct GuardedArea {
    static constexpr std::uint32_t guard = 0xDEADBEEF;
    // The guard border is 8 pixels on every side of the area.
    static constexpr int margin = 8;
    // stride is the width plus both margins, so a 14x13 area sits in a 30x29 buffer; only the area
    // itself is then cleared to 0.
    GuardedArea(int width, int height)
        : width(width), height(height), stride(width + 2 * margin),
          pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height + 2 * margin), guard)
    {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                at(x, y) = 0;
            }
        }
    }
    // Area coordinates are shifted by the margin in both directions, so x or y down to -margin
    // still lands in the guards.
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>((y + margin) * stride + x + margin)]; }
    // The area's rows use the whole buffer's stride, so a drawer stepping a row skips both
    // margins.
    PixelArea area() { return {&at(0, 0), width, height, stride}; }
    // Whether every pixel outside the area is as it was.
    bool guardsKept() const
    {
        std::size_t inside = 0;
        std::size_t kept = 0;
        for (std::uint32_t p : pixels) {
            kept += p == guard ? 1 : 0;
        }
        inside = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        // Every pixel outside the area must still hold the guard: the count of guards must equal
        // the buffer size less width*height.
        return kept == pixels.size() - inside;
    }
    std::string row(int y)
    {
        std::string out;
        for (int x = 0; x < width; ++x) {
            // '#' is the green every test draws with; any other written value shows as '?', so a
            // stray colour is seen.
            out += at(x, y) == 0 ? '.' : at(x, y) == 0x00FF00 ? '#' : '?';
        }
        return out;
    }

    int width;
    int height;
    int stride;
    std::vector<std::uint32_t> pixels;
};

TEST(TextPixelsTest, GlyphsAreDrawnAsTheXServerDrawsFixed)
{
    GuardedArea screen(14, 13);
    // "Ag" is two 6-pixel glyphs, so drawing covers 12 of the 14 columns over all 13 rows.
    const Box covered = drawTextPixels(screen.area(), {"Ag"}, 0x00FF00, TextScreen::TopLeft);
    const char* const expected[] = {
        "............", "............", "..#.........", ".#.#........", "#...#.......", "#...#..###..", "#...#.#...#.",
        "#####.#...#.", "#...#.#...#.", "#...#..####.", "#...#.....#.", "......#...#.", ".......###..",
    };
    for (int y = 0; y < 13; ++y) {
        // The two columns past the text must stay unwritten.
        EXPECT_EQ(screen.row(y), std::string(expected[y]) + "..") << "row " << y;
    }
    EXPECT_EQ(covered, (Box{0, 0, 12, 13}));
    EXPECT_TRUE(screen.guardsKept());
}

TEST(TextPixelsTest, NothingIsWrittenOutsideTheArea)
{
    // 400 glyphs make a 2400-pixel line, far wider than any area here.
    const std::string longLine(400, 'W');
    const struct Case {
        const char* name;
        int width;
        int height;
        std::vector<std::string> lines;
        TextScreen::Alignment alignment;
        Box covered;
    } cases[] = {
        {"a long line centred", 50, 30, {longLine}, TextScreen::Centred, {0, 8, 50, 21}},
        {"a long line at the corner", 50, 30, {longLine}, TextScreen::TopLeft, {0, 0, 50, 13}},
        {"more lines than fit", 20, 20, {"W", "W", "W", "W"}, TextScreen::Centred, {7, 0, 13, 20}},
        {"an area smaller than a glyph", 3, 4, {"W"}, TextScreen::Centred, {0, 0, 3, 4}},
        {"an area of no size", 0, 0, {"W"}, TextScreen::Centred, {}},
        {"no lines", 20, 20, {}, TextScreen::Centred, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh area per case, so one case's writes cannot affect the next.
        GuardedArea screen(c.width, c.height);
        // Expected boxes are the placed lines cut to the area: the long centred line sits at
        // (30-13)/2 = 8 and is cut to 0..50; four 13-pixel lines in 20 rows are cut to 0..20, with
        // the 6-pixel glyph at (20-6)/2 = 7.
        EXPECT_EQ(drawTextPixels(screen.area(), c.lines, 0x00FF00, c.alignment), c.covered);
        EXPECT_TRUE(screen.guardsKept());
    }
}

} // namespace
} // namespace corvala::saver
