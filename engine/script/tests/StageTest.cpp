/*
 * Checks Stage: where entering actors join the drawn list, frame updates over every actor's
 * program, the viewport in hundredths of a percent where 10000 is the full stage, and the minimum
 * sizes kept for the viewport and the margins. The fixture owns the actors and only registers them
 * with the stage.
 */
#include "engine/script/Stage.h"

#include "engine/script/ImageActor.h"
#include "engine/script/OpCodes.h"
#include "engine/script/ScriptThread.h"
#include "engine/script/ThreadRuntimeEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace corvala::script {
namespace {

// A stage with a few image actors whose programs are empty unless a test fills them.
class StageTest : public ::testing::Test {
protected:
    ImageActor& addActor()
    {
        // The fixture keeps ownership through unique_ptr; the stage is handed only the raw
        // pointer.
        actors.push_back(std::make_unique<ImageActor>(*env.newScriptThread()));
        stage.addActor(actors.back().get());
        return *actors.back();
    }

    std::vector<Actor*> onStage() const
    {
        std::list<Actor*> list;
        // getActiveActors copies the on-stage actors into the list, head first.
        stage.getActiveActors(list);
        return {list.begin(), list.end()};
    }

    ThreadRuntimeEnv env;
    Stage stage;
    std::vector<std::unique_ptr<ImageActor>> actors;
};

TEST_F(StageTest, EnteringOrderDependsOnTransInFront)
{
    for (bool inFront : {false, true}) {
        SCOPED_TRACE(inFront ? "in front" : "behind");
        stage.removeAllActors();
        actors.clear();
        // With transInFront an entering actor joins the tail and is drawn last; without it, it
        // joins the head.
        stage.setTransInFront(inFront);
        ImageActor& a = addActor();
        ImageActor& b = addActor();
        ImageActor& c = addActor();
        a.enterStage();
        b.enterStage();
        c.enterStage();
        const std::vector<Actor*> expected =
            inFront ? std::vector<Actor*>{&a, &b, &c} : std::vector<Actor*>{&c, &b, &a};
        EXPECT_EQ(onStage(), expected) << "head is drawn first";
        b.exitStage();
        b.exitStage(); // not on stage any more: nothing changes
        EXPECT_EQ(onStage().size(), 2u);
    }
}

TEST_F(StageTest, AnActorAlreadyOnStageKeepsItsPlace)
{
    ImageActor& a = addActor();
    ImageActor& b = addActor();
    a.enterStage();
    b.enterStage();
    // Entering again while on stage leaves the order b, a unchanged; b, entered later, is at the
    // head.
    a.enterStage();
    EXPECT_EQ(onStage(), (std::vector<Actor*>{&b, &a}));
    a.exitStage();
    EXPECT_EQ(onStage(), (std::vector<Actor*>{&b}));
}

TEST_F(StageTest, UpdateFrameRunsEveryActorAndReportsWhenAllHaveEnded)
{
    // updateFrame reports true once every actor's program has ended, so with no actors it is true
    // at once.
    EXPECT_TRUE(stage.updateFrame(1)) << "no actors";
    ImageActor& shortOne = addActor();
    ImageActor& longOne = addActor();
    shortOne.getScriptThread().add(*FrameOpCode::newOpCode(1));
    longOne.getScriptThread().add(*FrameOpCode::newOpCode(3));
    EXPECT_FALSE(stage.updateFrame(1));
    EXPECT_FALSE(stage.updateFrame(2));
    // The longer program has ended by frame 3, and getCurrentFrame keeps the last frame passed.
    EXPECT_TRUE(stage.updateFrame(3));
    EXPECT_EQ(stage.getCurrentFrame(), 3);
}

TEST_F(StageTest, ViewportAsPixelsAndSpaceInsideMargins)
{
    stage.setStageDimension(1024, 768);
    // 1250 of 1024 is 128 and 8750 is 896; the bottom of 10000 maps to the full 768.
    stage.setViewportAsPct(Rect{1250, 3333, 8750, 10000});
    Rect px;
    stage.getViewportAsPixels(px);
    EXPECT_EQ(px, (Rect{128, 255, 896, 768})); // 3333 of 768 is 255.97
    stage.setMargins(10, 20, 30, 40);
    // Inside width: viewport right 896 less left 128 less margins 30 and 10 gives 728; inside
    // height 768 - 255 - 40 - 20 gives 453.
    EXPECT_EQ(stage.getWidthInsideMargins(), 896 - 30 - 10 - 128);
    EXPECT_EQ(stage.getHeightInsideMargins(), 768 - 40 - 20 - 255);
}

TEST_F(StageTest, ViewportMinimums)
{
    struct Case {
        Rect in;
        Rect out;
    };
    // Width and height are kept at 1000 or more: a span that is too narrow keeps its start and
    // ends 1000 later, a reversed one becomes 0 to 1000.
    const Case cases[] = {
        {{9500, 0, 9000, 10000}, {0, 0, 1000, 10000}},     // reversed: starts again from the edge
        {{9500, 0, 9900, 10000}, {9500, 0, 10500, 10000}}, // too narrow: may end beyond 10000
        {{0, 4000, 10000, 4500}, {0, 4000, 10000, 5000}},     {{0, 6000, 10000, 2000}, {0, 0, 10000, 1000}},
        {{2000, 2000, 8000, 8000}, {2000, 2000, 8000, 8000}},
    };
    stage.setStageDimension(800, 600);
    for (const Case& c : cases) {
        stage.setViewportAsPct(c.in);
        Rect got;
        stage.getViewportAsPct(got);
        EXPECT_EQ(got, c.out) << c.in.left << "," << c.in.top << "," << c.in.right << "," << c.in.bottom;
    }
    // resetViewport restores 0 to 10000 both ways.
    stage.resetViewport();
    Rect got;
    stage.getViewportAsPct(got);
    EXPECT_EQ(got, (Rect{0, 0, 10000, 10000}));
}

TEST_F(StageTest, MarginMinimumsLeaveRoomInside)
{
    stage.setStageDimension(800, 600);
    // Margins too large for the stage are cut to equal values leaving 26 pixels inside: 800 - 2 x
    // 387 and 600 - 2 x 287.
    stage.setMargins(500, 20, 500, 20);
    int l, t, r, b;
    stage.getMargins(l, t, r, b);
    EXPECT_EQ(l, 387);
    EXPECT_EQ(r, 387);
    EXPECT_EQ(t, 20);
    EXPECT_EQ(stage.getWidthInsideMargins(), 26);

    stage.setMargins(20, 400, 20, 400);
    stage.getMargins(l, t, r, b);
    EXPECT_EQ(t, 287);
    EXPECT_EQ(b, 287);
    EXPECT_EQ(l, 20);

    // Shrinking the viewport enforces them again.
    stage.setMargins(100, 20, 100, 20);
    // A 200-pixel viewport cuts margins of 100 to 87, again leaving 26 inside.
    stage.setViewportAsPct(Rect{0, 0, 2500, 10000}); // 200 pixels wide
    stage.getMargins(l, t, r, b);
    EXPECT_EQ(l, 87);
    EXPECT_EQ(r, 87);
}

TEST_F(StageTest, ResizingRefitsActorsOnlyWhenAsked)
{
    ImageActor& actor = addActor();
    actor.setDimension(800, 400);
    stage.setMargins(0, 0, 0, 0);
    // Without scaleActorsOnSizeChange the 800-wide actor keeps a fit scale of 1; once enabled, the
    // same resize gives 0.5, the smaller of 400/800 and 400/400.
    stage.setStageDimension(400, 400);
    EXPECT_FLOAT_EQ(actor.getScaleToFitScale(), 1.0f);
    stage.scaleActorsOnSizeChange(true);
    stage.setStageDimension(400, 400);
    EXPECT_FLOAT_EQ(actor.getScaleToFitScale(), 0.5f);
}

TEST_F(StageTest, RemoveAllActorsEmptiesBothListsWithoutDestroying)
{
    ImageActor& a = addActor();
    a.enterStage();
    // Both the actor list and the on-stage list are emptied; the actor itself is not destroyed and
    // still points at the stage.
    stage.removeAllActors();
    EXPECT_EQ(stage.getNumActors(), 0);
    EXPECT_TRUE(onStage().empty());
    EXPECT_EQ(stage.getActorAt(0), nullptr);
    EXPECT_EQ(a.getStage(), &stage) << "the actor itself is untouched";
}

} // namespace
} // namespace corvala::script
