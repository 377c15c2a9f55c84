/*
 * Checks PercentageBar, a bar of weighted segments whose boundaries can be pressed and dragged
 * with the mouse. The tests cover where edges are painted and where they are hit, and which of two
 * coinciding boundaries a press picks. They also check how a drag rewrites one segment's value,
 * and what a bar of zero length or with zero or negative values does. Each bar comes from barOf,
 * which adds the segments before setting the length. A drag runs press, then dragTo, then release.
 */
#include "app/gui/rules/PercentageBar.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvala::gui {
namespace {

// Every segment gets the same colour, since no check here reads it; the length is set once all
// segments are in.
PercentageBar barOf(std::vector<int> values, int length)
{
    PercentageBar bar;
    for (const int v : values) {
        bar.addSegment(v, 0x969696);
    }
    bar.setLength(length);
    return bar;
}

TEST(PercentageBar, PaintedEdgesRoundWhereMouseBoundariesTruncate)
{
    const auto bar = barOf({1, 1, 1}, 100);
    // With three equal segments on 100 pixels the edges fall at 33.3, 66.7 and 100, so rounding
    // gives 33, 67, 100 while boundary(1) truncates to 66.
    EXPECT_EQ(bar.paintedEdges(), (std::vector<int>{33, 67, 100}));
    EXPECT_EQ(bar.boundary(0), 33);
    EXPECT_EQ(bar.boundary(1), 66);
}

TEST(PercentageBar, HitsWithinThreePixelsOfATruncatedBoundary)
{
    const auto bar = barOf({1, 1, 1}, 100);
    // Boundaries sit at 33 and 66, and a hit reaches three pixels either side: 30..36 and 63..69;
    // boundaryAt answers -1 outside them.
    const struct {
        int c, boundary;
    } cases[] = {{29, -1}, {30, 0}, {36, 0}, {37, -1}, {62, -1}, {63, 1}, {67, 1}, {69, 1}, {70, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(bar.boundaryAt(c.c), c.boundary) << c.c;
        // A copy per case, so every press starts on an unpressed bar; press reports a hit and
        // dragBoundary then names it, or -1.
        auto pressed = bar;
        EXPECT_EQ(pressed.press(c.c), c.boundary >= 0) << c.c;
        EXPECT_EQ(pressed.dragBoundary(), c.boundary) << c.c;
    }
}

TEST(PercentageBar, PastAnEmptySegmentTheLaterBoundaryTakesTheDrag)
{
    // The empty middle segment puts boundaries 0 and 1 both at 50: presses at or left of it take
    // boundary 0, presses right of it take boundary 1.
    const auto bar = barOf({50, 0, 50}, 100);
    const struct {
        int c, boundary;
    } cases[] = {{48, 0}, {50, 0}, {52, 1}, {53, 1}};
    for (const auto& c : cases) {
        auto pressed = bar;
        ASSERT_TRUE(pressed.press(c.c)) << c.c;
        EXPECT_EQ(pressed.dragBoundary(), c.boundary) << c.c;
    }
}

// Shares of quarters on 256 pixels keep every step exact in binary, so the
// truncations below are the rule's and not the rounding's.
TEST(PercentageBar, DragChangesTheDraggedSegmentOnly)
{
    // Boundaries lie at 64 and 192 of 256. Pressing 64 and dragging to 96 gives segment 0 a share
    // of 96/256 = 0.375, worth 0.375 * 10000 = 3750. Dragging to 224 (0.875, so 8750) passes 192
    // and empties segment 1. Pressing 130 on {5000, 0, 5000} takes boundary 1, and 160 gives it
    // 32/256 = 0.125, so 1250.
    const struct {
        std::vector<int> values;
        int press, to;
        std::vector<int> expected;
        double share;
    } cases[] = {
        {{2500, 5000, 2500}, 64, 96, {3750, 5000, 2500}, 0.375},
        {{2500, 5000, 2500}, 64, -20, {0, 5000, 2500}, 0.0},      // clamped to the near end
        {{2500, 5000, 2500}, 64, 224, {8750, 0, 2500}, 0.875},    // past the whole next segment
        {{2500, 5000, 2500}, 192, 300, {2500, 7500, 2500}, 0.75}, // clamped to the far end
        {{2500, 5000, 2500}, 192, 16, {2500, 0, 2500}, 0.0},      // negative becomes empty
        {{5000, 0, 5000}, 130, 160, {5000, 1250, 5000}, 0.125},   // an empty segment grows by the sum
    };
    for (const auto& c : cases) {
        auto bar = barOf(c.values, 256);
        ASSERT_TRUE(bar.press(c.press)) << c.press << " -> " << c.to;
        // Kept so release can be checked to hand back the same boundary; once released, dragging
        // stops and dragTo fails.
        const int boundary = bar.dragBoundary();
        EXPECT_TRUE(bar.dragTo(c.to));
        std::vector<int> values;
        for (int i = 0; i < bar.segmentCount(); ++i) {
            values.push_back(bar.getSegmentValue(i));
        }
        EXPECT_EQ(values, c.expected) << c.press << " -> " << c.to;
        EXPECT_DOUBLE_EQ(bar.segmentShare(boundary), c.share) << c.press << " -> " << c.to;
        EXPECT_EQ(bar.release(), boundary);
        EXPECT_FALSE(bar.dragging());
        EXPECT_FALSE(bar.dragTo(c.to));
    }
}

TEST(PercentageBar, ABarWithoutLengthTakesNoHits)
{
    // A length of zero leaves no pixel to hit: takesHits, boundaryAt and press all refuse.
    auto bar = barOf({1, 1, 1}, 0);
    EXPECT_FALSE(bar.takesHits());
    EXPECT_EQ(bar.boundaryAt(0), -1);
    EXPECT_FALSE(bar.press(0));

    // Shrunk to nothing in the middle of a drag.
    bar.setLength(100);
    ASSERT_TRUE(bar.press(33));
    // Dropping the length to zero mid-drag makes dragTo fail and leaves the values untouched.
    bar.setLength(0);
    EXPECT_FALSE(bar.dragTo(10));
    EXPECT_EQ(bar.getSegmentValue(0), 1);
}

TEST(PercentageBar, ValuesNeverNegativeAndSharesFollowTheirSum)
{
    auto bar = barOf({0, 0, 0}, 100);
    // An all-zero bar gives a share of 0 rather than dividing by a zero sum.
    EXPECT_EQ(bar.segmentShare(1), 0.0);
    // Negative values are stored as 0.
    bar.setSegmentValue(1, -5);
    EXPECT_EQ(bar.getSegmentValue(1), 0);
    bar.setSegmentValue(0, 1);
    bar.setSegmentValue(2, 3);
    // Values 1, 0 and 3 sum to 4, so the shares are 1/4 and 3/4.
    EXPECT_DOUBLE_EQ(bar.segmentShare(0), 0.25);
    EXPECT_DOUBLE_EQ(bar.segmentShare(2), 0.75);
    // Indexes outside 0..2 read as 0.
    EXPECT_EQ(bar.getSegmentValue(-1), 0);
    EXPECT_EQ(bar.getSegmentValue(3), 0);
}

} // namespace
} // namespace corvala::gui
