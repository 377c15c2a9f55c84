#include "engine/compiler/AutoShowCompiler.h"

#include "engine/compiler/tests/ShowFixture.h"
#include "engine/script/EngineRandom.h"
#include "engine/script/PushOpCode.h"

#include <gtest/gtest.h>

#include <set>

namespace corvala::compiler {
namespace {

using testing::ActorState;
using testing::paramsInFrames;
using testing::ShowFixture;

std::vector<ListShowCompiler::Picture> pictures(int count, int w = 200, int h = 100)
{
    return std::vector<ListShowCompiler::Picture>(static_cast<std::size_t>(count), {w, h, ""});
}

// Records which pictures each step compiled.
class CountingCompiler final : public AutoShowCompiler {
public:
    CountingCompiler(script::Stage& stage, const AutoShowParams& params, int images, int stepsUntilReady)
        : AutoShowCompiler(stage, params, true), m_images(images), m_stepsUntilReady(stepsUntilReady)
    {
    }
    int getNumImages() const override { return m_images; }
    script::ImageActor* createImageActor(int index) override
    {
        created.push_back(index);
        actors.push_back(std::make_unique<script::ImageActor>(*env.newScriptThread()));
        return actors.back().get();
    }
    bool prepareShowUpdate() override { return --m_stepsUntilReady <= 0; }

    script::ThreadRuntimeEnv env;
    std::vector<std::unique_ptr<script::ImageActor>> actors;
    std::vector<int> created;

private:
    int m_images;
    int m_stepsUntilReady;
};

TEST(AutoShowCompilerTest, StepsCompileOneGroupEach)
{
    struct Case {
        int images;
        int perGroup;
        int preparationSteps;
        int expectedCount;
        std::vector<std::vector<int>> groups; // pictures compiled by each step after preparation
    };
    const Case cases[] = {
        {5, 2, 1, 4, {{0, 1}, {2, 3}, {4}}},
        {0, 2, 1, 1, {}},
        {3, 1, 2, 4, {{0}, {1}, {2}}},
        {9, 9, 1, 2, {{0, 1, 2, 3, 4, 5, 6, 7, 8}}},
        // Groups beyond the nine positions: a style file may ask for any size.
        {14, 12, 1, 3, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {12, 13}}},
        {3, 1000, 1, 2, {{0, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.images << " pictures, " << c.perGroup << " per group");
        script::Stage stage;
        AutoShowParams params;
        params.setNumImagesPerInterval(c.perGroup);
        CountingCompiler compiler(stage, params, c.images, c.preparationSteps);
        EXPECT_EQ(compiler.beginUpdateShow(), c.expectedCount);
        for (int i = 0; i < c.preparationSteps; ++i) {
            EXPECT_FALSE(compiler.stepUpdateShow());
            EXPECT_TRUE(compiler.created.empty());
        }
        for (const auto& group : c.groups) {
            compiler.created.clear();
            EXPECT_FALSE(compiler.stepUpdateShow());
            EXPECT_EQ(compiler.created, group);
        }
        EXPECT_TRUE(compiler.stepUpdateShow());
        EXPECT_EQ(stage.getNumActors(), c.images);
    }
}

// When each picture enters and leaves: 30 fps, delay 4 s, in, on and out 2 s each,
// three groups of one. Group g waits g * 120 frames; every cycle lasts 360 frames.
TEST(AutoShowCompilerTest, GroupsStartOneDelayApartAndCyclesLastTheShowsLength)
{
    AutoShowParams params;
    params.setFramesPerSec(30);
    params.setTransInDelay(4.0f);
    params.setTransInDuration(2.0f);
    params.setOnStageDuration(2.0f);
    params.setTransOutDuration(2.0f);
    params.setTransInEffect(AutoShowTypes::EffectSlide, false);
    params.setTransInEffect(AutoShowTypes::EffectFade, true);
    params.setTransOutEffect(AutoShowTypes::EffectSlide, false);
    params.setTransOutEffect(AutoShowTypes::EffectFade, true);
    ShowFixture show(params, pictures(3));
    show.compile();

    std::vector<std::vector<int>> enters(3), leaves(3);
    std::vector<bool> wasOn(3, false);
    for (int frame = 1; frame <= 800; ++frame) {
        show.stage().updateFrame(0);
        for (int a = 0; a < 3; ++a) {
            const bool on = show.state(a).onStage;
            if (on && !wasOn[a]) {
                enters[a].push_back(frame);
            }
            if (!on && wasOn[a]) {
                leaves[a].push_back(frame);
            }
            wasOn[a] = on;
        }
    }
    // In 60, on 60, out 60 frames, then it leaves; rest 180 frames; again at +360.
    EXPECT_EQ(enters[0], (std::vector<int>{1, 361, 721}));
    EXPECT_EQ(leaves[0], (std::vector<int>{181, 541}));
    EXPECT_EQ(enters[2], (std::vector<int>{241, 601}));
    EXPECT_EQ(leaves[2], (std::vector<int>{421, 781}));
}

TEST(AutoShowCompilerTest, WithoutRepetitionTheShowEndsWhenTheLastPictureHasLeft)
{
    ShowFixture show(paramsInFrames(2, 0, 3, 0), pictures(2));
    show.compile();
    int frame = 0;
    while (!show.stage().updateFrame(0)) {
        ASSERT_LT(++frame, 100);
    }
    // The second picture waits 2 frames, stands 3, and leaves in the frame after.
    EXPECT_EQ(frame + 1, 6);
    EXPECT_TRUE(show.stage().getOnStage().empty());
}

TEST(AutoShowCompilerTest, ZeroDurationsEnterAtTheFinalStateAndLeaveAtOnce)
{
    AutoShowParams params = paramsInFrames(1, 0, 0, 0);
    params.setTransInEffect(AutoShowTypes::EffectScaleDown, true);
    params.setTransOutEffect(AutoShowTypes::EffectSlideFadeScaleUp, true);
    params.setRepeatShow(true);
    ShowFixture show(params, pictures(1));
    show.compile();
    // Nothing waits: one frame runs the whole cycle up to the jump back, then the
    // next frame does it again. The picture is never seen on stage between frames.
    for (const ActorState& s : show.run(3)) {
        EXPECT_FALSE(s.onStage);
        EXPECT_EQ(s.opacity, 100);
        EXPECT_FLOAT_EQ(s.scale, 1.0f);
    }
    EXPECT_EQ(show.state(0).x, 400) << "placed at its on-screen position";
}

TEST(AutoShowCompilerTest, RepeatingShowWithNoTimeAtAllStillEndsEachFrame)
{
    // Every time zero (a damaged archive or a style file can say so): each cycle
    // must still give the frame back instead of looping inside it for ever.
    AutoShowParams params = paramsInFrames(0, 0, 0, 0);
    params.setRepeatShow(true);
    ShowFixture show(params, pictures(3));
    show.compile();
    EXPECT_EQ(show.run(5).size(), 5u);
}

TEST(AutoShowCompilerTest, OrderedPositionsCycleAcrossRepetitions)
{
    AutoShowParams params = paramsInFrames(10, 0, 5, 0);
    params.setRepeatShow(true);
    params.clearAllPositions();
    params.addPosition(script::TopLeft);
    params.addPosition(script::TopRight);
    ShowFixture show(params, pictures(3, 200, 100));
    show.compile();
    // Cycle length 30 frames; picture 0 stands at TopLeft (100, 50) in cycle 0, at
    // TopRight (700, 50) in cycle 1, and at TopLeft again in cycle 2.
    const auto states = show.run(61);
    EXPECT_EQ(states[0].x, 100);
    EXPECT_EQ(states[30].x, 700);
    EXPECT_EQ(states[60].x, 100);
    // Picture 1 starts at the second position.
    ShowFixture again(params, pictures(3, 200, 100));
    again.compile();
    const auto second = again.run(11, 1);
    EXPECT_EQ(second[10].x, 700);
}

TEST(AutoShowCompilerTest, RandomOrderUsesEveryScreenPositionOncePerNinePictures)
{
    AutoShowParams params = paramsInFrames(1, 0, 20, 0);
    params.setRandomOrder(true);
    params.setNumImagesPerInterval(9);
    script::seedEngineRandom(5);
    ShowFixture show(params, pictures(9, 100, 100));
    show.compile();
    show.run(1);
    std::set<std::pair<int, int>> spots;
    for (int a = 0; a < 9; ++a) {
        spots.insert({show.state(a).x, show.state(a).y});
    }
    EXPECT_EQ(spots.size(), 9u);
}

TEST(AutoShowCompilerTest, StaticScaleOptionsFitEveryPicture)
{
    struct Case {
        AutoShowTypes::StaticScaleOptions options;
        float expected;
    };
    // An 800 x 600 stage with margins of 50: 700 x 500 inside; picture 1400 x 500.
    const Case cases[] = {
        {{AutoShowTypes::NoStaticScale, 0, 0}, 1.0f},
        {{AutoShowTypes::FitInsideMargins, 0, 0}, 0.5f},
        {{AutoShowTypes::FitPixels, 350, 500}, 0.25f},
        {{AutoShowTypes::FitFraction, 500, 1000}, 0.25f},
        // The limits are unsigned: -1 is 4294967295 pixels, no limit at all.
        {{AutoShowTypes::FitPixels, -1, 250}, 0.5f},
        {{AutoShowTypes::FitPixels, -20, -20}, 1.0f},
        {{3, 1, 1}, 1.0f}, // unknown option: left alone
    };
    for (const Case& c : cases) {
        AutoShowParams params;
        params.setStaticScaleOptions(c.options);
        ShowFixture show(params, pictures(1, 1400, 500));
        show.stage().setMargins(50, 50, 50, 50);
        show.compile();
        EXPECT_FLOAT_EQ(show.compiler().getActor(0)->getScaleToFitScale(), c.expected) << c.options.option;
    }
}

TEST(AutoShowCompilerTest, RecompilingGivesEveryOpcodeBackToThePool)
{
    AutoShowParams params;
    params.setTransInEffect(AutoShowTypes::EffectSlideFadeScaleUp, true);
    params.setTransOutEffect(AutoShowTypes::EffectFadeScaleDown, true);
    const auto inUse = [] { return script::PushOpCode::getPoolSize() - script::PushOpCode::getFreeCount(); };
    const int inUseBefore = inUse();
    {
        ShowFixture show(params, pictures(40));
        show.compile();
        const int inUseByOneShow = inUse() - inUseBefore;
        EXPECT_GT(inUseByOneShow, 0);
        show.run(10);
        show.compile();
        EXPECT_EQ(inUse() - inUseBefore, inUseByOneShow) << "the first compilation's opcodes came back";
    }
    EXPECT_EQ(inUse(), inUseBefore);
}

TEST(AutoShowCompilerTest, RewindPlaysTheSameFramesAgain)
{
    AutoShowParams params = paramsInFrames(4, 3, 2, 3);
    params.setTransInEffect(AutoShowTypes::EffectFadeScaleDown, true);
    params.setTransOutEffect(AutoShowTypes::EffectFadeScaleUp, true);
    ShowFixture show(params, pictures(2));
    show.compile();
    const auto first = show.run(15, 1);
    show.compiler().rewind();
    const auto second = show.run(15, 1);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].opacity, second[i].opacity) << i;
        EXPECT_FLOAT_EQ(first[i].scale, second[i].scale) << i;
        EXPECT_EQ(first[i].onStage, second[i].onStage) << i;
    }
}

} // namespace
} // namespace corvala::compiler
