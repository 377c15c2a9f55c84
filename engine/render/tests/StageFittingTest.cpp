/*
 * Tests fitStage, which fits a stage of a given size into a window's client area inside a border.
 * It returns the centred destination rectangle, a back buffer of that size, the scales, and the
 * scaled viewport and margin rectangles. makeOutline is also tested: it turns a rectangle into
 * eight line vertices.
 */
#include "engine/render/StageFitting.h"

#include <gtest/gtest.h>

namespace corvala::render {
namespace {

using script::Rect;

// The client starts at the origin and the viewport covers the whole stage; other fields keep their
// defaults, under which the aspect is kept and coordinates are scaled.
StageFitInput input(int clientW, int clientH, int border, int stageW, int stageH)
{
    StageFitInput in;
    in.client = Rect{0, 0, clientW, clientH};
    in.border = border;
    in.stageWidth = stageW;
    in.stageHeight = stageH;
    in.stageViewport = Rect{0, 0, stageW, stageH};
    return in;
}

TEST(StageFittingTest, FitsTheStageIntoTheWindow)
{
    struct Case {
        const char* what;
        StageFitInput in;
        Rect dest;
        float scaleX, scaleY;
    };
    StageFitInput stretched = input(420, 420, 10, 800, 600);
    stretched.keepAspectRatio = false;
    StageFitInput unscaled = input(420, 420, 10, 800, 600);
    unscaled.scaleToViewport = false;
    // Worked case: 1000 x 420 with border 10 leaves 980 x 400, so 800 x 600 scales by 2/3 to 533 x
    // 400. Centring gives left 233 and right 766, and scaleX is 533/800 because the width was
    // rounded. For 2000 x 400 in 600 x 200, width rules: 0.3 gives 600 x 120 at top 50.
    const Case cases[] = {
        {"fits: centred, never enlarged", input(1000, 800, 10, 800, 600), {100, 100, 900, 700}, 1.0f, 1.0f},
        {"square window, keep aspect", input(420, 420, 10, 800, 600), {10, 60, 410, 360}, 0.5f, 0.5f},
        {"wide window, keep aspect", input(1000, 420, 10, 800, 600), {233, 10, 766, 410}, 533.0f / 800, 0.6666667f},
        {"tall stage in a wide window", input(1220, 420, 10, 400, 800), {510, 10, 710, 410}, 0.5f, 0.5f},
        {"no aspect kept", stretched, {10, 10, 410, 410}, 0.5f, 400.0f / 600},
        {"stage coordinates unscaled", unscaled, {10, 60, 410, 360}, 1.0f, 1.0f},
        {"shrunk again after keeping the aspect", input(620, 220, 10, 2000, 400), {10, 50, 610, 170}, 0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        StageFit fit;
        EXPECT_TRUE(fitStage(c.in, fit)) << c.what;
        EXPECT_FALSE(fit.viewportEmpty) << c.what;
        EXPECT_EQ(fit.destRect, c.dest) << c.what;
        // The back buffer always has the destination's size, placed at the origin.
        EXPECT_EQ(fit.backBufferRect, (Rect{0, 0, c.dest.width(), c.dest.height()})) << c.what;
        EXPECT_FLOAT_EQ(fit.scaleX, c.scaleX) << c.what;
        EXPECT_FLOAT_EQ(fit.scaleY, c.scaleY) << c.what;
    }
}

TEST(StageFittingTest, TooSmallOrSizelessGivesAnEmptyViewport)
{
    StageFit fit;
    ASSERT_TRUE(fitStage(input(1000, 800, 10, 800, 600), fit));
    const StageFit before = fit;
    // The fit fails here, but fitStage still marks the viewport empty and sets the back buffer to
    // the whole client. It keeps the previous destination.
    EXPECT_FALSE(fitStage(input(39, 500, 10, 800, 600), fit));
    EXPECT_TRUE(fit.viewportEmpty);
    EXPECT_EQ(fit.backBufferRect, (Rect{0, 0, 39, 500}));
    EXPECT_EQ(fit.destRect, before.destRect) << "the rest of the fit is kept";

    EXPECT_FALSE(fitStage(input(1000, 800, 10, 0, 600), fit)) << "a stage without size must not divide by zero";
    EXPECT_TRUE(fit.viewportEmpty);

    // With a 1 x 1 client, fitStage reports success, yet the fitted height rounds to zero, so the
    // viewport is empty.
    ASSERT_TRUE(fitStage(input(1, 1, 0, 800, 600), fit));
    EXPECT_TRUE(fit.viewportEmpty) << "a fitted rectangle of zero height";
}

TEST(StageFittingTest, ViewportAndMarginsFollowTheScale)
{
    StageFitInput in = input(420, 420, 10, 800, 600);
    in.stageViewport = Rect{80, 60, 720, 540}; // 640 x 480 of the stage
    in.marginLeft = 64;
    in.marginRight = 32;
    in.marginTop = 48;
    in.marginBottom = 24;
    StageFit fit;
    ASSERT_TRUE(fitStage(in, fit));
    // Scale 0.5 maps viewport 80,60..720,540 to 40,30..360,270. The margins shrink to 32, 16, 24
    // and 12 pixels, giving 72,54..344,258.
    EXPECT_EQ(fit.showViewport, (Rect{40, 30, 360, 270}));
    EXPECT_EQ(fit.marginRect, (Rect{72, 54, 344, 258}));

    const auto outline = makeOutline(fit.marginRect);
    // The outline runs from the bottom-left corner upward, then clockwise, two vertices per side,
    // with u alternating between -0.5 and 1.0.
    const float expected[8][2] = {{72, 258}, {72, 54},   {72, 54},   {344, 54},
                                  {344, 54}, {344, 258}, {344, 258}, {72, 258}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(outline[i].x, expected[i][0]) << i;
        EXPECT_EQ(outline[i].y, expected[i][1]) << i;
        EXPECT_EQ(outline[i].u, i % 2 == 0 ? -0.5f : 1.0f) << i;
        EXPECT_EQ(outline[i].diffuse, 0xFFFFFFFFu);
    }
}

} // namespace
} // namespace corvala::render
