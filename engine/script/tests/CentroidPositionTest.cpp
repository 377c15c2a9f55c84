/*
 * Checks the position rules against fixed numbers: every position type of one area, interpolation
 * between two types, and the overload that takes the area and margin from a stage.
 */
#include "engine/script/CentroidPosition.h"

#include "engine/script/Stage.h"

#include <gtest/gtest.h>

namespace corvala::script {
namespace {

// Area 800 x 600, margin 20, picture 201 x 101 (halves 100 and 50).
TEST(CentroidPositionTest, EveryPositionOfOneArea)
{
    struct Case {
        int type;
        int x;
        int y;
    };
    // The x values follow from width 800, margin 20 and half width 100: Center is 400, LeftCenter
    // 20 + 100 = 120, OffLeft -100 and OffRight 800 + 100 = 900. The y values follow the same way:
    // TopCenter is 20 + 50 = 70 and OffTop -50. The codes 30 and -1 are outside the enumeration
    // and are expected to give 0, 0.
    const Case cases[] = {
        {Center, 400, 300},
        {TopCenter, 400, 70},
        {BottomCenter, 400, 530},
        {LeftCenter, 120, 300},
        {RightCenter, 680, 300},
        {TopLeft, 120, 70},
        {TopRight, 680, 70},
        {BottomLeft, 120, 530},
        {BottomRight, 680, 530},
        {OffTop, 400, -50},
        {OffBottom, 400, 650},
        {OffLeft, -100, 300},
        {OffRight, 900, 300},
        {OffTopLeftAbove, 100, -50},
        {OffTopLeftBeside, -100, 50},
        {OffTopLeftDiagonal, -100, -50},
        {OffBottomLeftBelow, 100, 650},
        {OffBottomLeftBeside, -100, 550},
        {OffBottomLeftDiagonal, -100, 650},
        {OffTopRightAbove, 700, -50},
        {OffTopRightBeside, 900, 50},
        {OffTopRightDiagonal, 900, -50},
        {OffBottomRightBelow, 700, 650},
        {OffBottomRightBeside, 900, 550},
        {OffBottomRightDiagonal, 900, 650},
        {30, 0, 0},
        {-1, 0, 0},
    };
    for (const Case& c : cases) {
        // The -7 start shows that the outputs are written even for unknown types.
        int x = -7, y = -7;
        CentroidPosition::determineXYPosition(static_cast<CentroidPositionType>(c.type), 800, 600, 20, 201, 101, x, y);
        EXPECT_EQ(x, c.x) << "type " << c.type;
        EXPECT_EQ(y, c.y) << "type " << c.type;
        // Only the codes 0 to 8, the nine on-screen cases listed first, are expected to count as
        // on screen.
        EXPECT_EQ(CentroidPosition::isOnScreen(static_cast<CentroidPositionType>(c.type)), c.type >= 0 && c.type <= 8);
    }
}

TEST(CentroidPositionTest, InterpolationTruncatesTowardZeroAndIsNotClamped)
{
    struct Case {
        CentroidPositionType from;
        CentroidPositionType to;
        float t;
        int x;
        int y;
    };
    // 800 x 600, margin 20, picture 200 x 100.
    const Case cases[] = {
        {OffLeft, Center, 0.5f, 150, 300},
        {OffLeft, Center, 0.0f, -100, 300},
        {OffLeft, Center, 1.0f, 400, 300},
        {OffLeft, Center, 0.001f, -99, 300},            // -99.5 truncates toward zero
        {Center, OffTop, 0.333f, 400, 183},             // 300 - 116.55
        {OffLeft, Center, 2.0f, 900, 300},              // beyond the end point
        {Center, OffLeft, 1e30f, -2147483647 - 1, 300}, // saturates instead of overflowing
    };
    // Each point is from + t × (to - from), truncated toward zero. For example, OffLeft -100 to
    // Center 400 gives 150 at 0.5 and 900 at 2.0.
    for (const Case& c : cases) {
        int x = 0, y = 0;
        CentroidPosition::interpolateLocation(c.from, c.to, c.t, 800, 600, 20, 200, 100, x, y);
        EXPECT_EQ(x, c.x) << c.from << " -> " << c.to << " at " << c.t;
        EXPECT_EQ(y, c.y) << c.from << " -> " << c.to << " at " << c.t;
    }
}

TEST(CentroidPositionTest, StageOverloadUsesTheViewportAndTheLeftMargin)
{
    Stage stage;
    stage.setStageDimension(1000, 800);
    // 1000..9000 of a width of 1000 is 100..900 px, and 0..5000 of a height of 800 is 0..400 px,
    // so the area is 800 × 400.
    stage.setViewportAsPct(Rect{1000, 0, 9000, 5000}); // 100..900 x 0..400
    stage.setMargins(30, 5, 5, 5);
    Position p;
    CentroidPosition::determineXYPosition(TopLeft, &stage, 100, 50, p);
    // The left margin of 30 serves both axes, and positions are relative to the viewport's corner:
    // x is 30 + 50 = 80 and y is 30 + 25 = 55, not 100 + 80.
    EXPECT_EQ(p, Position(80, 55));
    CentroidPosition::interpolateLocation(TopLeft, BottomRight, 1.0f, &stage, 100, 50, p);
    EXPECT_EQ(p, Position(800 - 30 - 50, 400 - 30 - 25));
}

} // namespace
} // namespace corvala::script
