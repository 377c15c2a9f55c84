/*
 * Drives each transition effect through a compiled one-picture show and compares one property of
 * the actor frame by frame, both going in and going out. It also checks that the writer emits
 * nothing for zero frames or out-of-range codes, and that the effect table's rows do not collide.
 * Each frame case builds parameters counted in frames at 16 per second and enables a single
 * effect. It then compiles the show, seeds the generator so that any slide uses a known off-screen
 * position, runs the frames and checks the values. Out cases also install a loader whose release
 * hook records the actor just as it leaves.
 */
#include "engine/compiler/TransitionEffects.h"

#include "engine/compiler/ProgramWriter.h"
#include "engine/compiler/TransitionEffectTable.h"
#include "engine/compiler/tests/ShowFixture.h"
#include "engine/script/EngineRandom.h"
#include "engine/script/ImageLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string_view>
#include <utility>

namespace corvala::compiler {
namespace {

using testing::ActorState;
using testing::paramsInFrames;
using testing::ShowFixture;
using Effect = AutoShowTypes::TransitionEffectType;

// Seeds the C library's generator so that the next slide comes from (or goes to)
// the given off-screen position: the slide's choice is the first random draw.
void seedForOffScreen(script::CentroidPositionType position)
{
    // Tries seeds from 1 upward until the first draw, mapped as 9 + rand() % 16, equals the wanted
    // position, then hands that seed to the engine. Only positions 9 to 24 can match; any other
    // value keeps the loop running.
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (9 + std::rand() % 16 == position) {
            script::seedEngineRandom(seed);
            return;
        }
    }
}

// Notes the actor's state at the moment it leaves the stage, when the closing part
// of a transition out has just run.
class LeavingWitness final : public script::ImageLoader {
public:
    // No picture is ever loaded, so the test needs no image.
    script::ActorImage* loadImage(const script::ImageActor&) const override { return nullptr; }
    // Called when the actor leaves the stage; it reads the actor as it stands then, before
    // anything resets it, and counts calls so the test can demand exactly one.
    void releaseImage(unsigned) override
    {
        float sy = 0;
        actor->getScale(scale, sy);
        x = actor->getPosition().getX();
        ++calls;
    }
    // Must be set before frames run: releaseImage dereferences it without a check.
    const script::ImageActor* actor = nullptr;
    float scale = 0;
    int x = 0;
    int calls = 0;
};

using Property = std::function<float(const ActorState&)>;
// Each property turns one field into a float so that a single EXPECT_NEAR serves opacity, scale
// and position alike.
const Property opacity = [](const ActorState& s) { return static_cast<float>(s.opacity); };
const Property scale = [](const ActorState& s) { return s.scale; };
const Property x = [](const ActorState& s) { return static_cast<float>(s.x); };

// One effect run in over n frames, with the property to watch and its expected values.
struct InCase {
    const char* what;
    Effect code;
    int n;
    Property property;
    std::vector<float> perFrame; // the n passes, then the frame after
};

// 800 x 600 stage, no margins, one 200 x 100 picture that stands at Center
// (400, 300) and slides from OffLeft (-100, 300).
TEST(TransitionEffectsTest, TransitionsInFramebyFrame)
{
    // Example: a slide over 2 frames goes from -100 to 400 in steps of 250, so it reads -100, 150,
    // 400. A fade over 4 frames reads 0, 25, 50, 75 and then 100 on the frame after.
    const InCase cases[] = {
        {"appear keeps full opacity", AutoShowTypes::EffectCut, 3, opacity, {100, 100, 100, 100}},
        {"fade in", AutoShowTypes::EffectFade, 4, opacity, {0, 25, 50, 75, 100}},
        {"slide in", AutoShowTypes::EffectSlide, 2, x, {-100, 150, 400}},
        {"scale up in", AutoShowTypes::EffectScaleUp, 2, scale, {0.0f, 0.4995f, 1.0f}},
        {"scale down in", AutoShowTypes::EffectScaleDown, 3, scale, {4, 3, 2, 1}},
        {"fade of slide and fade", AutoShowTypes::EffectSlideFade, 4, opacity, {0, 25, 50, 75, 100}},
        {"slide of slide and fade", AutoShowTypes::EffectSlideFade, 4, x, {-100, 25, 150, 275, 400}},
        {"scale of slide and scale up", AutoShowTypes::EffectSlideScaleUp, 2, scale, {0.0f, 0.4995f, 1.0f}},
        {"scale of slide and scale down", AutoShowTypes::EffectSlideScaleDown, 3, scale, {4, 3, 2, 1}},
        {"fade of fade and scale up", AutoShowTypes::EffectFadeScaleUp, 2, opacity, {0, 50, 100}},
        {"scale of fade and scale up", AutoShowTypes::EffectFadeScaleUp, 2, scale, {0.0f, 0.4995f, 1.0f}},
        {"scale of fade and scale down", AutoShowTypes::EffectFadeScaleDown, 3, scale, {4, 3, 2, 1}},
        {"fade of all three, up", AutoShowTypes::EffectSlideFadeScaleUp, 3, opacity, {0, 33, 66, 100}},
        {"slide of all three, up", AutoShowTypes::EffectSlideFadeScaleUp, 2, x, {-100, 150, 400}},
        {"scale of all three, down", AutoShowTypes::EffectSlideFadeScaleDown, 3, scale, {4, 3, 2, 1}},
        {"fade of all three, down", AutoShowTypes::EffectSlideFadeScaleDown, 4, opacity, {0, 25, 50, 75, 100}},
    };
    for (const InCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Ten frames on stage outlast the n + 1 frames run, at most 5 here, and no transition out
        // is set.
        AutoShowParams params = paramsInFrames(100, c.n, 10, 0);
        params.setTransInEffect(c.code, true);
        // One 200 x 100 picture with an empty path; nothing is loaded, since the stage alone is
        // checked.
        ShowFixture show(params, {{200, 100, ""}});
        show.compile();
        seedForOffScreen(script::OffLeft);
        // n passes plus the frame after, when the actor must stand placed at full scale and
        // opacity.
        const auto states = show.run(c.n + 1);
        for (std::size_t i = 0; i < states.size(); ++i) {
            EXPECT_TRUE(states[i].onStage) << "frame " << i + 1;
            // The tolerance absorbs single-precision rounding in scale values such as 0.4995;
            // integer fields compare exactly.
            EXPECT_NEAR(c.property(states[i]), c.perFrame[i], 1e-5) << "frame " << i + 1;
        }
        EXPECT_EQ(states.back().x, 400) << "placed at its position after the transition";
        EXPECT_FLOAT_EQ(states.back().scale, 1.0f);
        EXPECT_EQ(states.back().opacity, 100);
    }
}

// The leaving values are what the witness records at release, before the actor is reset.
struct OutCase {
    const char* what;
    Effect code;
    int n;
    Property property;
    std::vector<float> perFrame; // the frame on screen, then the n passes
    float scaleAsItLeaves;
    int xAsItLeaves;
};

// The picture stands one frame at Center, then goes out over n frames; the slides
// go to OffRight (900, 300).
TEST(TransitionEffectsTest, TransitionsOutFrameByFrame)
{
    // Example: a slide out over 2 frames shows 400 while standing, 400 and 650 on its passes, and
    // 900 (OffRight) as it leaves. A fade out over 3 frames reads 100, 66 and 33.
    const OutCase cases[] = {
        {"disappear", AutoShowTypes::EffectCut, 2, opacity, {100, 100, 100}, 1.0f, 400},
        {"fade out", AutoShowTypes::EffectFade, 3, opacity, {100, 100, 66, 33}, 1.0f, 400},
        {"slide out", AutoShowTypes::EffectSlide, 2, x, {400, 400, 650}, 1.0f, 900},
        {"scale up out", AutoShowTypes::EffectScaleUp, 2, scale, {1.0f, 1.0f, 2.5f}, 4.0f, 400},
        {"scale down out", AutoShowTypes::EffectScaleDown, 3, scale, {1.0f, 1.0f, 0.667f, 0.334f}, 0.334f, 400},
        {"fade of slide and fade", AutoShowTypes::EffectSlideFade, 2, opacity, {100, 100, 50}, 1.0f, 900},
        {"scale of slide and scale up", AutoShowTypes::EffectSlideScaleUp, 2, scale, {1, 1, 2.5f}, 4.0f, 900},
        {"slide of slide and scale down", AutoShowTypes::EffectSlideScaleDown, 2, x, {400, 400, 650}, 0.5005f, 900},
        {"fade of fade and scale up", AutoShowTypes::EffectFadeScaleUp, 2, opacity, {100, 100, 50}, 4.0f, 400},
        {"scale of fade and scale down", AutoShowTypes::EffectFadeScaleDown, 2, scale, {1, 1, 0.5005f}, 0.5005f, 400},
        {"scale of all three, up", AutoShowTypes::EffectSlideFadeScaleUp, 2, scale, {1, 1, 2.5f}, 4.0f, 900},
        {"fade of all three, down",
         AutoShowTypes::EffectSlideFadeScaleDown,
         4,
         opacity,
         {100, 100, 75, 50, 25},
         0.25075f,
         900},
    };
    for (const OutCase& c : cases) {
        SCOPED_TRACE(c.what);
        // No transition in, one frame standing at Center, then n frames going out.
        AutoShowParams params = paramsInFrames(100, 0, 1, c.n);
        params.setTransOutEffect(c.code, true);
        ShowFixture show(params, {{200, 100, ""}});
        show.compile();
        LeavingWitness witness;
        witness.actor = show.compiler().getActor(0);
        // Installed after compiling and removed right after the run: the global loader must not
        // keep pointing at this local once it is gone.
        script::ImageActor::setImageLoader(&witness);
        seedForOffScreen(script::OffRight);
        // The standing frame, n passes, and the frame in which the actor leaves.
        const auto states = show.run(c.n + 2);
        script::ImageActor::setImageLoader(nullptr);
        // The last state is left out here because the actor is off stage by then.
        for (std::size_t i = 0; i + 1 < states.size(); ++i) {
            EXPECT_TRUE(states[i].onStage) << "frame " << i + 1;
            EXPECT_NEAR(c.property(states[i]), c.perFrame[i], 1e-5) << "frame " << i + 1;
        }
        EXPECT_FALSE(states.back().onStage) << "it leaves in the frame after the last pass";
        EXPECT_EQ(witness.calls, 1);
        EXPECT_NEAR(witness.scale, c.scaleAsItLeaves, 1e-5);
        EXPECT_EQ(witness.x, c.xAsItLeaves);
        EXPECT_FLOAT_EQ(states.back().scale, 1.0f) << "and is reset right after";
        EXPECT_EQ(states.back().opacity, 100);
    }
}

// Zero frames of every effect, and codes just past either end with five frames, must add no op
// codes to the thread.
TEST(TransitionEffectsTest, ZeroFramesWriteNothing)
{
    script::ThreadRuntimeEnv env;
    script::ScriptThread* thread = env.newScriptThread();
    ProgramWriter w(*thread, nullptr);
    for (int code = 0; code < AutoShowTypes::NumEffects; ++code) {
        TransitionEffects::writeTransitionIn(w, code, 0);
        TransitionEffects::writeTransitionOut(w, code, 0);
    }
    TransitionEffects::writeTransitionIn(w, AutoShowTypes::NumEffects, 5);
    TransitionEffects::writeTransitionOut(w, -1, 5);
    EXPECT_EQ(thread->getNumOpCodes(), 0);
}

// The table's rows end up as files' keys and as boxes on a page: a repeated word
// would read one effect's flag into another, a repeated place would hide a box.
TEST(TransitionEffectTableTest, WordsLabelsAndPlacesAreDistinct)
{
    // insert returns false for a repeat, which marks a duplicate word or place.
    std::set<std::string_view> words;
    std::set<std::pair<int, int>> places;
    for (const TransitionEffect& effect : transitionEffects) {
        EXPECT_TRUE(words.insert(effect.styleWord).second) << effect.styleWord;
        EXPECT_TRUE(places.insert({effect.pageRow, effect.pageColumn}).second) << effect.styleWord;
        EXPECT_FALSE(std::string_view(effect.inLabel).empty());
        EXPECT_FALSE(std::string_view(effect.outLabel).empty());
        // Cut is the only effect that may have no parts, and it must have none.
        EXPECT_EQ(effect.parts.empty(), effect.code == EffectCut) << effect.styleWord;
    }
    // Lookup gives null just past the table's end and below zero.
    EXPECT_EQ(findTransitionEffect(AutoShowTypes::NumEffects), nullptr);
    EXPECT_EQ(findTransitionEffect(-1), nullptr);
}

} // namespace
} // namespace corvala::compiler
