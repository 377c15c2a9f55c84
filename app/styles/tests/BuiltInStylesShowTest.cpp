// Every built-in style, applied to default show parameters, compiles and plays a
// whole show that does not repeat: every picture comes on stage and every program
// ends. A style value the compiler cannot use shows up here.

#include "app/styles/ShowStylesDb.h"

#include "engine/compiler/ListShowCompiler.h"
#include "engine/script/ImageActor.h"
#include "engine/script/Stage.h"
#include "engine/script/ThreadRuntimeEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace corvala::app {
namespace {

// Compiles the style's show of seven pictures and plays it to its end.
void playWholeShow(const ShowStylesDb::StylesIfc& style)
{
    compiler::AutoShowParams params;
    ShowStylesDb::Info info = params.getInfo();
    style.copyTo(info);
    params.setInfo(info);

    const std::vector<compiler::ListShowCompiler::Picture> pictures = {
        {800, 600, ""}, {640, 480, ""},  {300, 900, ""}, {1920, 1080, ""},
        {50, 50, ""},   {1024, 768, ""}, {333, 222, ""},
    };
    script::ThreadRuntimeEnv env;
    script::Stage stage;
    stage.setStageDimension(1024, 768);
    stage.setMargins(10, 10, 10, 10);
    stage.setTransInFront(params.getTransInFront());
    compiler::ListShowCompiler compiler(stage, params, false, env, pictures);
    compiler.compileAll();
    ASSERT_EQ(compiler.getNumActors(), static_cast<int>(pictures.size()));

    // The longest style shows seven pictures in well under 200 seconds at 50 frames
    // per second.
    constexpr int frameLimit = 10000;
    std::set<const script::Actor*> seen;
    bool done = false;
    int frame = 0;
    while (!done && frame < frameLimit) {
        done = stage.updateFrame(frame++);
        for (const script::Actor* actor : stage.getOnStage()) {
            seen.insert(actor);
        }
    }
    EXPECT_TRUE(done) << "after " << frame << " frames";
    EXPECT_EQ(seen.size(), pictures.size());
    EXPECT_TRUE(stage.getOnStage().empty());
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
        playWholeShow(*style);
    }
    ShowStylesDb::shutdown();
}

} // namespace
} // namespace corvala::app
