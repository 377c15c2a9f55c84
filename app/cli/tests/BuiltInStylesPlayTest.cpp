// Every built-in style compiles and plays a whole cycle of its show: every picture
// comes on stage, nothing is drawn out of range, and the show starts over.

#include "app/cli/StyleLookup.h"
#include "app/styles/ShowStylesDb.h"
#include "engine/compiler/ListShowCompiler.h"
#include "engine/compiler/StageSetup.h"
#include "engine/script/EngineRandom.h"
#include "engine/script/ImageActor.h"
#include "engine/script/Stage.h"
#include "engine/script/ThreadRuntimeEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace corvala::cli {
namespace {

// Each style gets its own params, stage, environment and compiler; only the style database and the
// random seed carry from one style to the next.
TEST(BuiltInStylesPlayTest, EveryStylePlaysAFullCycle)
{
    // The database is set up once for the whole test and shut down after the loop, so every style
    // pointer below is used only between these two calls.
    app::ShowStylesDb::init("");
    // The count is fixed so that a style added or dropped shows up here instead of passing
    // untested.
    ASSERT_EQ(app::ShowStylesDb::getNumStyles(), 44);
    script::seedEngineRandom(17);
    for (int s = 0; s < app::ShowStylesDb::getNumStyles(); ++s) {
        const app::ShowStylesDb::StylesIfc* style = app::ShowStylesDb::getStyle(s);
        SCOPED_TRACE(style->getName());
        compiler::AutoShowParams params;
        params.setFramesPerSec(25);
        compiler::AutoShowParams::Info info = params.getInfo();
        // copyTo fills the info that was read after the frame rate was set, and setInfo stores the
        // result back; the frame rate used below is read back from params, not assumed to be 25.
        style->copyTo(info);
        params.setInfo(info);

        std::vector<compiler::ListShowCompiler::Picture> pictures;
        for (int i = 0; i < 7; ++i) {
            // Seven different sizes, from 640x480 at i = 0 to 862x354 at i = 6, so no two pictures
            // share a shape.
            pictures.push_back({640 + 37 * i, 480 - 21 * i, ""});
        }
        script::ThreadRuntimeEnv env;
        script::Stage stage;
        compiler::setUpStage(stage, params, 1024, 768);
        compiler::ListShowCompiler compiler(stage, params, true, env, pictures);
        compiler.compileAll();
        ASSERT_EQ(compiler.getNumActors(), 7);

        // One cycle of the show, plus the longest single picture's time, covers
        // every picture's first appearance and its return in the next cycle.
        const int fps = params.getFramesPerSec();
        // Rounds the division up: with 3 images per interval, (7 + 2) / 3 = 3 groups.
        const int groups = (7 + params.getNumImagesPerInterval() - 1) / params.getNumImagesPerInterval();
        // For example, a 2.0 s delay at 25 fps gives 50 frames per group, so three groups make 150
        // frames.
        const int cycle = groups * static_cast<int>(params.getTransInDelay() * static_cast<float>(fps));
        const int longest = static_cast<int>((params.getTransInDuration() + params.getOnStageDuration() +
                                              params.getTransOutDuration()) *
                                             static_cast<float>(fps));
        // The two extra frames cover what the casts above lose by truncating.
        const int frames = cycle + longest + 2;
        std::set<const script::Actor*> seen;
        for (int f = 0; f < frames; ++f) {
            // A true result from updateFrame is taken as the show ending, which a repeating show
            // must not do within the window.
            ASSERT_FALSE(stage.updateFrame(0)) << "a repeating show never ends";
            for (const script::Actor* actor : stage.getOnStage()) {
                seen.insert(actor);
                float sx = 0, sy = 0;
                actor->getScale(sx, sy);
                // The limits are loose: a scale up to 4, and positions within four stage widths or
                // heights. They catch NaN, negative or runaway values, not small layout errors.
                ASSERT_TRUE(std::isfinite(sx) && sx >= 0.0f && sx <= 4.0f) << sx;
                const script::Position p = actor->getPosition();
                ASSERT_LT(std::abs(p.getX()), 4 * 1024);
                ASSERT_LT(std::abs(p.getY()), 4 * 768);
            }
        }
        // The set holds actor pointers, so an actor seen in many frames counts once; exactly 7
        // means each compiled actor came on stage.
        EXPECT_EQ(seen.size(), 7u) << "every picture came on stage";
    }
    app::ShowStylesDb::shutdown();
}

} // namespace
} // namespace corvala::cli
