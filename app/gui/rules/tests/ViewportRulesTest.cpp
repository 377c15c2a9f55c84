/*
 * Checks the rules behind the viewport pane and the preview area, in stage units from 0 to 10000
 * on each axis. The bar layout places two bars beside the picture and gives their pixel overhang
 * in stage units; viewportBarSegments turns a viewport edge pair into three bar segments, and
 * viewportAfterDrag reads a dragged bar back into a viewport. clampedViewport keeps a stored
 * viewport ordered, on the stage and at least 1000 units wide and high. Separate tests cover which
 * preview commands are enabled and whether text over a stage colour is drawn white or black.
 */
#include "app/gui/rules/ViewportRules.h"
#include "app/gui/rules/PercentageBar.h"
#include "app/gui/rules/PreviewEnabling.h"
#include "app/gui/rules/PreviewTexts.h"

#include <gtest/gtest.h>

namespace corvala::gui {
namespace {

TEST(ViewportRules, BarsSitAroundThePictureAndOverhangByTheirPixelEnds)
{
    const auto layout = viewportBarLayout(QRect(20, 20, 400, 300));
    EXPECT_EQ(layout.horizontal, QRect(16, 5, 408, 10)); // e = trunc(2000 / 410) = 4
    EXPECT_EQ(layout.vertical, QRect(5, 16, 10, 308));   // e = trunc(1500 / 310) = 4
    EXPECT_DOUBLE_EQ(layout.horizontalOverhang, 50000.0 / 410);
    EXPECT_DOUBLE_EQ(layout.verticalOverhang, 50000.0 / 310);
    // Segments for edges 1000 and 9000 with an overhang of about 121.95: 1000 + 121.95 truncates
    // to 1121, the viewport itself is 9000 - 1000 = 8000, and 10000 - 9000 + 121.95 truncates to
    // 1121.
    EXPECT_EQ(viewportBarSegments(1000, 9000, 50000.0 / 410), (std::array<int, 3>{1121, 8000, 1121}));
}

TEST(ViewportRules, StoredViewportIsHeldOnTheStageWithATenPercentExtent)
{
    // Edges are ordered, held within 0..10000 and widened to 1000 units, growing towards the far
    // end unless that would pass 10000; for example top 9800 and bottom 10000 become 9000 and
    // 10000.
    const struct {
        script::Rect stored, expected;
    } cases[] = {
        {{0, 0, 10000, 10000}, {0, 0, 10000, 10000}},
        {{-500, 20000, 300, 400}, {0, 400, 1000, 10000}},
        {{8000, 9800, 7500, 10000}, {7500, 9000, 8500, 10000}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clampedViewport(c.stored), c.expected) << c.stored.left << "," << c.stored.top;
    }
}

TEST(ViewportRules, DragStopsAtTenPercentAndAtTheStageEnds)
{
    // With an overhang of 100, dragging boundary 0 sets left to segment0 - 100, capped at right -
    // 1000; boundary 1 sets right to left + segment1, raised to left + 1000 and capped at 10000.
    // The stored viewport is clamped first, so the inverted 8000..7500 acts as 7500..8500 and a
    // left of 9800 is held at 7500.
    const struct {
        const char* name;
        script::Rect stored;
        BarAxis axis;
        int boundary, segment0, segment1;
        script::Rect expected;
    } cases[] = {
        {"left", {1000, 0, 9000, 10000}, BarAxis::Horizontal, 0, 3100, 0, {3000, 0, 9000, 10000}},
        {"left past the start", {1000, 0, 9000, 10000}, BarAxis::Horizontal, 0, 50, 0, {0, 0, 9000, 10000}},
        {"left floor", {1000, 0, 5000, 10000}, BarAxis::Horizontal, 0, 4600, 0, {4000, 0, 5000, 10000}},
        {"right", {1000, 0, 9000, 10000}, BarAxis::Horizontal, 1, 0, 5000, {1000, 0, 6000, 10000}},
        {"right floor", {1000, 0, 9000, 10000}, BarAxis::Horizontal, 1, 0, 300, {1000, 0, 2000, 10000}},
        {"right past the end", {1000, 0, 9000, 10000}, BarAxis::Horizontal, 1, 0, 9500, {1000, 0, 10000, 10000}},
        {"bottom floor", {0, 2000, 10000, 8000}, BarAxis::Vertical, 1, 0, 100, {0, 2000, 10000, 3000}},
        {"top", {0, 2000, 10000, 8000}, BarAxis::Vertical, 0, 600, 0, {0, 500, 10000, 8000}},
        {"stored beyond the stage", {-500, 0, 12000, 10000}, BarAxis::Horizontal, 1, 0, 20000, {0, 0, 10000, 10000}},
        {"stored inverted", {8000, 0, 7500, 10000}, BarAxis::Horizontal, 0, 9900, 0, {7500, 0, 8500, 10000}},
        {"stored at the far end", {9800, 0, 10000, 10000}, BarAxis::Horizontal, 1, 0, 0, {9000, 0, 10000, 10000}},
    };
    for (const auto& c : cases) {
        PercentageBar bar;
        bar.addSegment(c.segment0, 0x969696);
        bar.addSegment(c.segment1, 0xE6E6E6);
        // The third segment of 1000 fills out the bar after the two edges under test.
        bar.addSegment(1000, 0x969696);
        EXPECT_EQ(viewportAfterDrag(c.stored, c.axis, c.boundary, bar, 100.0), c.expected) << c.name;
    }
}

// The pane's own arithmetic and the rule together: whatever the pointer does, the
// viewport stays on the stage with an extent of at least 10 %.
TEST(ViewportRules, DraggingABarAcrossItsWholeLengthKeepsTheViewportSound)
{
    const auto layout = viewportBarLayout(QRect(20, 20, 400, 300));
    const script::Rect start{2000, 0, 8000, 10000};
    for (const int boundary : {0, 1}) {
        // The pointer runs from -50 to 460 in steps of 7, past both ends of the 408-pixel bar.
        for (int to = -50; to <= 460; to += 7) {
            PercentageBar bar;
            for (const int v : viewportBarSegments(start.left, start.right, layout.horizontalOverhang)) {
                bar.addSegment(v, 0x969696);
            }
            // The bar length is its pixel width, so dragTo positions are in the same pixels as the
            // layout.
            bar.setLength(layout.horizontal.width());
            // Pressing where the boundary sits must grab that same boundary, otherwise the drag
            // would move the other edge.
            ASSERT_TRUE(bar.press(bar.boundary(boundary)));
            ASSERT_EQ(bar.dragBoundary(), boundary);
            bar.dragTo(to);
            const auto v = viewportAfterDrag(start, BarAxis::Horizontal, boundary, bar, layout.horizontalOverhang);
            EXPECT_GE(v.left, 0) << boundary << " to " << to;
            EXPECT_LE(v.right, 10000) << boundary << " to " << to;
            EXPECT_GE(v.right - v.left, 1000) << boundary << " to " << to;
            // Only the dragged edge may move; the opposite edge keeps its starting value.
            EXPECT_EQ(boundary == 0 ? v.right : v.left, boundary == 0 ? start.right : start.left);
        }
    }
}

TEST(PreviewEnabling, PlayNeedsAWindowAPictureAndAnIdlePane)
{
    using D = DisplayMode;
    using P = PaneState;
    // Play needs a windowed-compatible display, at least one picture and an idle pane; stop is
    // enabled only while previewing; running in a window also needs a windowed-compatible display;
    // full screen and export need only a picture.
    const struct {
        D display;
        int pictures;
        P pane;
        PreviewCommands expected; // play, stop, run in window, run full screen, export
    } cases[] = {
        {D::WindowedCompatible, 0, P::Idle, {false, false, false, false, false}},
        {D::WindowedCompatible, 1, P::Idle, {true, false, true, true, true}},
        {D::WindowedCompatible, 3, P::Previewing, {false, true, true, true, true}},
        {D::FullScreenOnly, 3, P::Idle, {false, false, false, true, true}},
        {D::FullScreenOnly, 0, P::Idle, {false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(previewCommands(c.display, c.pictures, c.pane), c.expected)
            << static_cast<int>(c.display) << " " << c.pictures << " " << static_cast<int>(c.pane);
    }
}

// 0.3 R + 0.6 G + 0.11 B below 128 is dark; the colours are 0x00BBGGRR, so a
// swapped byte order shows in the red and blue rows.
TEST(PreviewTexts, UnavailableTextIsWhiteOnADarkStage)
{
    const struct {
        std::uint32_t colour;
        TextShade shade;
    } cases[] = {
        {0x000000, TextShade::White}, {0xFFFFFF, TextShade::Black}, {0x0000FF, TextShade::White}, // red: 76.5
        {0x00FF00, TextShade::Black},                                                             // green: 153
        {0xFF0000, TextShade::White},                                                             // blue: 28
        {0x7E7E7E, TextShade::White},                                                             // grey 126: 127.3
        {0x7F7F7F, TextShade::Black},                                                             // grey 127: 128.3
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textShadeOver(c.colour), c.shade) << std::hex << c.colour;
    }
    EXPECT_EQ(previewUnavailableText(), "Preview unavailable for current Display Settings.");
}

} // namespace
} // namespace corvala::gui
