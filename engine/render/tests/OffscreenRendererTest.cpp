/*
 * Checks the offscreen renderer by drawing stages built with StageSet and reading back pixels,
 * either from a PixelBuffer filled by renderFrame or from a PNG written by renderStageToPng and
 * decoded again with decodePicture. Each test calls initRenderEngineForTests before it makes a
 * renderer, and calls start() on a renderer before its first renderFrame. The last test reads the
 * camera's frame counters to see which frames were skipped, drawn in part or drawn whole. It then
 * compares the result byte for byte with a second renderer drawing the same stage for the first
 * time.
 */
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/FileBytes.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/tests/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace corvala::render {
namespace {

using namespace testing;

TEST(OffscreenRendererTest, WritesTheFrameAsPng)
{
    initRenderEngineForTests();
    StageSet set(320, 240);
    // The checks below read the high byte of this value as the blue channel and the low byte as
    // red.
    set.stage.setBckgrndColor(0xFF0000); // blue
    script::ImageActor& actor = set.addActor(solidJpeg(100, 100, {255, 255, 0}));
    actor.setPosition(script::Position(60, 60));
    actor.enterStage();
    TempDir dir;
    const std::string path = dir.file("frame.png");
    // The actor's JPEG covers 60..159 on both axes, so (60, 60) must be yellow and (300, 200) must
    // show the background.
    ASSERT_TRUE(renderStageToPng(set.stage, 320, 240, path));

    const auto permissions = std::filesystem::status(path).permissions();
    EXPECT_NE(permissions & std::filesystem::perms::others_read, std::filesystem::perms::none)
        << "an exported frame is an ordinary file, not a private temporary one";
    std::vector<std::uint8_t> png;
    // The read is capped at 1 << 20 bytes (1 MiB), which is above the 307,200 bytes that raw 320 x
    // 240 RGBA pixels would take.
    ASSERT_TRUE(readFileBytes(path, 1 << 20, png));
    DecodedPicture frame;
    // The sizer keeps the picture's own size, so the decoded pixels use the same coordinates as
    // the frame.
    ASSERT_TRUE(decodePicture(
        png.data(), png.size(),
        [](int w, int h, int& tw, int& th) {
            tw = w;
            th = h;
        },
        frame));
    EXPECT_EQ(frame.sourceWidth, 320);
    EXPECT_EQ(frame.sourceHeight, 240);
    // The tolerance of 3 allows for JPEG loss in the actor's colour.
    EXPECT_TRUE(near(pixelAt(frame.pixels, 60, 60), {254, 254, 0, 255}, 3)) << describe(pixelAt(frame.pixels, 60, 60));
    EXPECT_EQ(pixelAt(frame.pixels, 300, 200), (Rgba{0, 0, 255, 255}));
    // dir.file("") names the folder itself, so this walks everything the export left in it.
    for (const auto& entry : std::filesystem::directory_iterator(dir.file(""))) {
        EXPECT_EQ(entry.path().filename(), "frame.png") << "no temporary file is left behind";
    }
    // Export into a folder that does not exist must report failure rather than succeed.
    EXPECT_FALSE(renderStageToPng(set.stage, 320, 240, dir.file("no/such/folder/frame.png")));
}

TEST(OffscreenRendererTest, FramesFollowTheStage)
{
    initRenderEngineForTests();
    StageSet set(64, 64);
    script::ImageActor& actor = set.addActor(solidPng(16, 16, {255, 255, 255, 255}));
    actor.setPosition(script::Position(10, 10));
    actor.enterStage();
    // A single renderer draws both frames, so the second frame shows whether it follows the
    // actor's new position.
    OffscreenRenderer renderer(set.stage, 64, 64);
    ASSERT_TRUE(renderer.start());
    PixelBuffer frame;
    ASSERT_TRUE(renderer.renderFrame(frame));
    EXPECT_GT(pixelAt(frame, 10, 10)[0], 250);
    actor.setPosition(script::Position(50, 50));
    ASSERT_TRUE(renderer.renderFrame(frame));
    // The old spot now shows the black background that StageSet sets.
    EXPECT_EQ(pixelAt(frame, 10, 10)[0], 0);
    EXPECT_GT(pixelAt(frame, 50, 50)[0], 250);
}

// Frames a camera draws in a row, skipping the unchanged ones and drawing only
// the changed rectangle of the others, against the same stage drawn from scratch
// by a camera that never drew it before: byte for byte the same, whatever
// changed between the two frames.
TEST(OffscreenRendererTest, FramesInARowMatchAFreshDrawingOfTheSameStage)
{
    initRenderEngineForTests();
    // drawn says whether the second renderFrame draws at all, and inPart says whether that drawing
    // is partial. "colour" is drawn whole because the background covers every pixel.
    struct Case {
        const char* what;
        std::function<void(script::Stage&, script::ImageActor& moving, script::ImageActor& waiting)> change;
        bool drawn;
        bool inPart; // only the changed rectangle is drawn again
    };
    const Case cases[] = {
        {"nothing", [](script::Stage&, script::ImageActor&, script::ImageActor&) {}, false, false},
        {"fade", [](script::Stage&, script::ImageActor& a, script::ImageActor&) { a.setOpacity(40); }, true, true},
        {"move",
         [](script::Stage&, script::ImageActor& a, script::ImageActor&) { a.setPosition(script::Position(57, 43)); },
         true, true},
        {"scale", [](script::Stage&, script::ImageActor& a, script::ImageActor&) { a.setScale(0.5f, 0.75f); }, true,
         true},
        {"enter", [](script::Stage&, script::ImageActor&, script::ImageActor& w) { w.enterStage(); }, true, true},
        {"exit", [](script::Stage&, script::ImageActor& a, script::ImageActor&) { a.exitStage(); }, true, true},
        {"colour", [](script::Stage& s, script::ImageActor&, script::ImageActor&) { s.setBckgrndColor(0x00FF00); },
         true, false},
    };
    for (const Case& c : cases) {
        // Each case gets a new stage and renderer, so every counter starts from that case's first
        // frame.
        StageSet set(96, 64);
        set.stage.setBckgrndColor(0x404040);
        script::ImageActor& still = set.addActor(solidPng(40, 40, {255, 0, 0, 255}));
        // A gradient, not a flat colour, so a partial redraw put in the wrong place changes bytes.
        // The largest values are 29 * 8 = 232 and 19 * 12 = 228, both within a byte.
        script::ImageActor& moving = set.addActor(makePng(30, 20, [](int x, int y) {
            return Rgba{static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 12), 200, 255};
        }));
        // This actor is added but stays off the stage unless the "enter" case brings it on.
        script::ImageActor& waiting = set.addActor(solidJpeg(16, 16, {0, 0, 255}));
        still.setPosition(script::Position(40, 32));
        moving.setPosition(script::Position(50, 36));
        moving.setOpacity(70);
        waiting.setPosition(script::Position(20, 20));
        still.enterStage();
        moving.enterStage();
        OffscreenRenderer renderer(set.stage, 96, 64);
        ASSERT_TRUE(renderer.start());
        PixelBuffer before, after, fresh;
        ASSERT_TRUE(renderer.renderFrame(before));
        // This is the count after the first frame. The second frame adds one only when it is
        // drawn.
        const long long drawn = renderer.getCamera().getFramesDrawn();

        c.change(set.stage, moving, waiting);
        ASSERT_TRUE(renderer.renderFrame(after));
        EXPECT_EQ(renderer.getCamera().getFramesDrawn(), drawn + (c.drawn ? 1 : 0)) << c.what;
        EXPECT_EQ(renderer.getCamera().getFramesSkippedUnchanged(), c.drawn ? 0 : 1) << c.what;
        EXPECT_EQ(renderer.getCamera().getFramesDrawnInPart(), c.inPart ? 1 : 0) << c.what;
        // This renderer has never drawn the stage, so it draws it whole. That makes its frame the
        // reference for the incremental one.
        OffscreenRenderer other(set.stage, 96, 64);
        ASSERT_TRUE(other.start());
        ASSERT_TRUE(other.renderFrame(fresh));
        EXPECT_TRUE(after.rgba == fresh.rgba) << c.what;
        // Only the "nothing" case should leave the frame unchanged. Every other change must show
        // in the pixels.
        EXPECT_EQ(after.rgba == before.rgba, !c.drawn) << c.what;
    }
}

} // namespace
} // namespace corvala::render
