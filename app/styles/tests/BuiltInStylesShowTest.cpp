// Every built-in style, applied to default show parameters, compiles and plays: a
// show that does not repeat runs to its end with every picture on stage once; a
// repeating show plays a whole cycle, never ends, and keeps every picture's scale
// and position in range. A style value the compiler cannot use shows up here.

#include "app/styles/ShowStylesDb.h"

#include "engine/compiler/ListShowCompiler.h"
#include "engine/script/ImageActor.h"
#include "engine/script/Stage.h"
#include "engine/script/ThreadRuntimeEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace corvala::app {
namespace {

enum class Repeat { No, Yes };

// Compiles the style's show of seven pictures and plays it to its end, or for one
// cycle and the longest single picture's time when it repeats.
void playWholeShow(const ShowStylesDb::StylesIfc& style, Repeat repeat)
{
    compiler::AutoShowParams params;
    ShowStylesDb::Info info = params.getInfo();
    style.copyTo(info);
    params.setInfo(info);

    const std::vector<compiler::ListShowCompiler::Picture> pictures = {
        {800, 600, ""}, {640, 480, ""}, {300, 900, ""}, {1920, 1080, ""}, {50, 50, ""}, {1024, 768, ""}, {333, 222, ""},
    };
    script::ThreadRuntimeEnv env;
    script::Stage stage;
    stage.setStageDimension(1024, 768);
    stage.setMargins(10, 10, 10, 10);
    stage.setTransInFront(params.getTransInFront());
    compiler::ListShowCompiler compiler(stage, params, repeat == Repeat::Yes, env, pictures);
    compiler.compileAll();
    ASSERT_EQ(compiler.getNumActors(), static_cast<int>(pictures.size()));

    // The longest style shows seven pictures in well under 200 seconds at 50 frames
    // per second.
    const int fps = params.getFramesPerSec();
    const int perGroup = params.getNumImagesPerInterval();
    const int groups = (static_cast<int>(pictures.size()) + perGroup - 1) / perGroup;
    const auto frames = [fps](float seconds) { return static_cast<int>(seconds * static_cast<float>(fps)); };
    const int cycle = groups * frames(params.getTransInDelay()) +
                      frames(params.getTransInDuration() + params.getOnStageDuration() + params.getTransOutDuration());
    const int frameLimit = repeat == Repeat::Yes ? cycle + 2 : 10000;
    std::set<const script::Actor*> seen;
    bool done = false;
    int frame = 0;
    while (!done && frame < frameLimit) {
        done = stage.updateFrame(frame++);
        for (const script::Actor* actor : stage.getOnStage()) {
            seen.insert(actor);
            float sx = 0, sy = 0;
            actor->getScale(sx, sy);
            ASSERT_TRUE(sx >= 0.0f && sx <= 4.0f) << sx;
            ASSERT_LT(std::abs(actor->getPosition().getX()), 4 * 1024);
            ASSERT_LT(std::abs(actor->getPosition().getY()), 4 * 768);
        }
    }
    EXPECT_EQ(done, repeat == Repeat::No) << "after " << frame << " frames";
    EXPECT_EQ(seen.size(), pictures.size());
    if (repeat == Repeat::No) {
        EXPECT_TRUE(stage.getOnStage().empty());
    }
}

// One test for all 44 styles: each is quick, and a process per style would cost
// more than the shows themselves.
TEST(BuiltInStylesShowTest, EveryStylePlaysAWholeShow)
{
    ShowStylesDb::init("");
    ASSERT_EQ(ShowStylesDb::getNumStyles(), 44);
    for (int i = 0; i < ShowStylesDb::getNumStyles(); ++i) {
        const ShowStylesDb::StylesIfc* style = ShowStylesDb::getStyle(i);
        SCOPED_TRACE(style->getName());
        playWholeShow(*style, Repeat::No);
        playWholeShow(*style, Repeat::Yes);
    }
    ShowStylesDb::shutdown();
}

} // namespace
} // namespace corvala::app
