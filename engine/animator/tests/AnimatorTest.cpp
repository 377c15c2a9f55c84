#include "engine/animator/Animator.h"

#include "engine/audio/AudioMixer.h"
#include "engine/render/Camera.h"
#include "engine/script/ImageActor.h"
#include "engine/script/OpCodes.h"
#include "engine/script/ScriptThread.h"
#include "engine/script/Stage.h"
#include "engine/script/ThreadRuntimeEnv.h"

#include <gtest/gtest.h>

#include <memory>

namespace corvala::script {
namespace {

using animator::Animator;

// Counts what the animator asks of its camera; draws nothing.
class CountingCamera final : public render::Camera {
public:
    Rect getViewport() const override { return {}; }
    Rect getShowViewport() const override { return {}; }
    Rect getViewportMarginRect() const override { return {}; }
    bool renderFrame() override
    {
        ++renders;
        return true;
    }
    bool onSize() override { return true; }
    void setKeepAspectRatio(bool) override {}
    void setScaleToViewport(bool) override {}
    void setImageQuality(render::ImageQualityType) override {}
    void setWindowed(int) override {}
    void setTargetFsMode(const script::D3DDISPLAYMODE&) override {}
    void testForCompatibleVideoMode() override {}
    void attach(render::ScreenWindow*) override {}
    void unattach() override {}
    void preShow() override { ++preShows; }
    void postShow() override { ++postShows; }
    void idleRenderBackground(bool) override {}
    void enterIdleRenderMode() override {}
    void exitIdleRenderMode() override {}
    long createDevice() override { return 0; }
    void initBackground() override {}

    int renders = 0;
    int preShows = 0;
    int postShows = 0;
};

// One actor whose program ends after a given number of frames; the clock is the
// test's own.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        actor = std::make_unique<ImageActor>(*env.newScriptThread());
        actor->getScriptThread().add(*FrameOpCode::newOpCode(programFrames));
        stage.addActor(actor.get());
    }

    int framesRun() const { return programFrames; }

    static constexpr int programFrames = 1000;
    std::uint32_t now = 5000;
    ThreadRuntimeEnv env;
    Stage stage;
    std::unique_ptr<ImageActor> actor;
    CountingCamera camera;
    audio::AudioMixer mixer;
};

TEST_F(AnimatorTest, KeepsWallClockPaceAndRendersOncePerAdvancingStep)
{
    Animator animator(stage, camera, mixer, [this] { return now; });
    animator.setFramesPerSec(30);
    animator.init();
    EXPECT_EQ(camera.preShows, 1);

    EXPECT_FALSE(animator.step()); // takes the start time
    EXPECT_EQ(animator.getFramesDone(), 0);
    EXPECT_EQ(camera.renders, 0);

    now += 10; // within the first frame period
    animator.step();
    EXPECT_EQ(animator.getFramesDone(), 0);
    EXPECT_EQ(camera.renders, 0) << "no frame due, nothing drawn";

    now += 490;
    animator.step();
    EXPECT_EQ(animator.getFramesDone(), 15);
    EXPECT_EQ(camera.renders, 1) << "all overdue frames, one render";

    now += 500;
    animator.step();
    EXPECT_EQ(animator.getFramesDone(), 30) << "30 frames 1000 ms after the first step";
    EXPECT_EQ(camera.renders, 2);
}

TEST_F(AnimatorTest, WithoutAFrameRateNothingIsEverDue)
{
    Animator animator(stage, camera, mixer, [this] { return now; });
    animator.init();
    for (int i = 0; i < 5; ++i) {
        now += 1000;
        EXPECT_FALSE(animator.step());
    }
    EXPECT_EQ(animator.getFramesDone(), 0);
    EXPECT_EQ(camera.renders, 0);
}

TEST_F(AnimatorTest, ReportsTheEndInTheStepThatRunsTheLastFrame)
{
    Animator animator(stage, camera, mixer, [this] { return now; });
    animator.setFramesPerSec(100);
    animator.init();
    animator.step();
    now += 9990; // 999 frames
    EXPECT_FALSE(animator.step());
    now += 10;
    EXPECT_TRUE(animator.step());
}

TEST_F(AnimatorTest, TellsHowLongUntilTheNextFrameIsDue)
{
    struct Case {
        int fps;
        std::uint32_t after; // milliseconds after the first step
        int expected;        // with a cap of 100
    };
    const Case cases[] = {
        {50, 0, 20}, {50, 7, 13},   {50, 20, 20}, // a step at the deadline waits for the next one
        {30, 0, 34}, {30, 500, 34},               // frame 16 is due at 533.3 ms: the first whole millisecond after
        {1, 0, 100}, {0, 0, 100},                 // capped; no frame rate, never due
    };
    for (const Case& c : cases) {
        now = 0xFFFFFFF0u; // the wait is right across the clock's wrap
        Animator animator(stage, camera, mixer, [this] { return now; });
        animator.setFramesPerSec(c.fps);
        animator.init();
        EXPECT_EQ(animator.getMillisecondsToNextFrame(100), 100) << "before the first step";
        animator.step();
        now += c.after;
        animator.step();
        EXPECT_EQ(animator.getMillisecondsToNextFrame(100), c.expected) << c.fps << " fps, " << c.after << " ms";
    }
    // A step that comes late finds the next frame overdue.
    Animator animator(stage, camera, mixer, [this] { return now; });
    animator.setFramesPerSec(50);
    animator.init();
    animator.step();
    now += 10;
    animator.step(); // no frame ran
    now += 25;
    EXPECT_EQ(animator.getMillisecondsToNextFrame(100), 0);
}

TEST_F(AnimatorTest, ClockWrapAndLoweredFrameRate)
{
    now = 0xFFFFFF00u; // 256 ms before the 32-bit clock wraps
    Animator animator(stage, camera, mixer, [this] { return now; });
    animator.setFramesPerSec(50);
    animator.init();
    animator.step();
    now += 1000; // wraps
    animator.step();
    EXPECT_EQ(animator.getFramesDone(), 50);

    // Halving the rate puts the target behind: no frame runs until it catches up.
    animator.setFramesPerSec(25);
    const int rendersBefore = camera.renders;
    now += 500; // target 37
    animator.step();
    EXPECT_EQ(animator.getFramesDone(), 50);
    EXPECT_EQ(camera.renders, rendersBefore);
    now += 540; // target 51
    animator.step();
    EXPECT_EQ(animator.getFramesDone(), 51);
    EXPECT_EQ(camera.renders, rendersBefore + 1);
}

TEST_F(AnimatorTest, InitRestartsFromFrameZeroAndUninitReleasesOnce)
{
    {
        Animator animator(stage, camera, mixer, [this] { return now; });
        animator.setFramesPerSec(10);
        animator.init();
        animator.step();
        now += 1000;
        animator.step();
        EXPECT_EQ(animator.getFramesDone(), 10);
        animator.init();
        EXPECT_EQ(animator.getFramesDone(), 0);
        animator.step();
        EXPECT_EQ(animator.getFramesDone(), 0) << "the clock restarts at the first step after init";
        animator.uninit(true);
        EXPECT_EQ(camera.postShows, 1);
    }
    EXPECT_EQ(camera.postShows, 1) << "the destructor does not release twice";
}

} // namespace
} // namespace corvala::script
