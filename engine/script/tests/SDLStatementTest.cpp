/*
 * Checks the statements that animate an actor over frames: each is built on the actor, given a
 * start frame and a duration, added with addSDLStatement and then driven by calling updateFrame on
 * the actor's Script once per frame number. Values inside a span move linearly with the frames
 * passed, and a move captures its start and target on its start frame.
 */
#include "engine/script/ImageActor.h"
#include "engine/script/SDLEnterStage.h"
#include "engine/script/SDLExitStage.h"
#include "engine/script/SDLMove.h"
#include "engine/script/SDLOpacity.h"
#include "engine/script/SDLScale.h"
#include "engine/script/Script.h"
#include "engine/script/Stage.h"
#include "engine/script/ThreadRuntimeEnv.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvala::script {
namespace {

// An 800 x 600 stage with margins of 20 and one 200 x 100 actor whose script the
// test fills; frames are run through the actor's Script.
class SDLStatementTest : public ::testing::Test {
protected:
    // env is declared before stage and actor, so it already exists when this initializer asks it
    // for a thread.
    SDLStatementTest() : actor(*env.newScriptThread())
    {
        stage.setStageDimension(800, 600);
        stage.addActor(&actor);
        actor.setDimension(200, 100);
    }

    void runFrames(int from, int to)
    {
        for (int frame = from; frame <= to; ++frame) {
            // A Script is taken from the actor anew for every frame.
            Script script = actor.getScript();
            script.updateFrame(frame);
        }
    }

    ThreadRuntimeEnv env;
    Stage stage;
    ImageActor actor;
};

TEST_F(SDLStatementTest, OpacityInterpolatesOverItsSpanOnly)
{
    // Start frame 10, duration 4, from 100 down to 0: each frame past the start removes 25, so
    // frames 11 to 14 read 75, 50, 25 and 0, while frames 9 and 15 lie outside the span.
    SDLOpacity fade(actor, 0);
    fade.setStartFrame(10);
    fade.setDuration(4);
    actor.addSDLStatement(fade);
    std::vector<int> seen;
    for (int frame = 9; frame <= 15; ++frame) {
        Script script = actor.getScript();
        script.updateFrame(frame);
        seen.push_back(actor.getOpacity());
    }
    EXPECT_EQ(seen, (std::vector<int>{100, 100, 75, 50, 25, 0, 0}));
}

TEST_F(SDLStatementTest, RelativeScaleMultipliesTheStartingScale)
{
    actor.setScale(0.5f, 0.5f);
    // The factor runs from 1 to 2 over the span, so the starting 0.5 ends at 1.0 once frames 0 to
    // 4 have run.
    SDLScale grow(actor, SDLScale::RelativeScale, 1.0f, 1.0f, 2.0f, 2.0f);
    grow.setDuration(4);
    actor.addSDLStatement(grow);
    runFrames(0, 4);
    float sx = 0, sy = 0;
    actor.getScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 1.0f);
    EXPECT_FLOAT_EQ(sy, 1.0f);
}

TEST_F(SDLStatementTest, AbsoluteScaleFromTheCurrentScale)
{
    actor.setScale(2.0f, 4.0f);
    SDLScale shrink(actor, 1.0f, 1.0f);
    shrink.setStartFrame(1);
    shrink.setDuration(2);
    actor.addSDLStatement(shrink);
    // Only frames 1 and 2 run, one step of two: halfway from 2, 4 to 1, 1 gives 1.5, 2.5.
    runFrames(1, 2);
    float sx = 0, sy = 0;
    actor.getScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 1.5f);
    EXPECT_FLOAT_EQ(sy, 2.5f);
}

TEST_F(SDLStatementTest, EnterMoveAndExit)
{
    SDLEnterStage enter(actor, OffLeft);
    SDLMove move(actor, Center);
    move.setStartFrame(1);
    move.setDuration(2);
    SDLExitStage exitStage(actor);
    exitStage.setStartFrame(3);
    actor.addSDLStatement(enter);
    actor.addSDLStatement(move);
    actor.addSDLStatement(exitStage);

    runFrames(0, 0);
    // Entering at OffLeft on frame 0 puts x at minus half the width and y at the stage middle.
    EXPECT_EQ(actor.getPosition(), Position(-100, 300));
    EXPECT_EQ(stage.getOnStage().size(), 1u);
    runFrames(1, 2);
    EXPECT_EQ(actor.getPosition(), Position(150, 300)); // halfway from -100 to 400
    runFrames(3, 3);
    EXPECT_EQ(actor.getPosition(), Position(400, 300)) << "the span includes its last frame";
    EXPECT_TRUE(stage.getOnStage().empty());
    runFrames(4, 4);
    EXPECT_EQ(actor.getPosition(), Position(400, 300)) << "the span has ended";
}

TEST_F(SDLStatementTest, AMoveJoinedLateKeepsItsUncapturedEnds)
{
    // Start and target are captured on the start frame only; joined later, both
    // are still the origin.
    actor.setPosition(Position(500, 500));
    SDLMove move(actor, Center);
    move.setStartFrame(0);
    move.setDuration(4);
    actor.addSDLStatement(move);
    runFrames(2, 2);
    // The move still writes positions between its uncaptured ends, both the origin, so the actor
    // leaves 500, 500.
    EXPECT_EQ(actor.getPosition(), Position(0, 0));
}

TEST_F(SDLStatementTest, ASpanOfNoFramesJumpsToItsEnd)
{
    SDLOpacity fade(actor, 40);
    actor.addSDLStatement(fade);
    runFrames(0, 0);
    EXPECT_EQ(static_cast<int>(actor.getOpacity()), 40);
}

} // namespace
} // namespace corvala::script
