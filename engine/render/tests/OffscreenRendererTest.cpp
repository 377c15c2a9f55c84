#include "engine/render/OffscreenRenderer.h"
#include "engine/render/FileBytes.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/tests/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvala::render {
namespace {

using namespace testing;

TEST(OffscreenRendererTest, WritesTheFrameAsPng)
{
    initRenderEngineForTests();
    StageSet set(320, 240);
    set.stage.setBckgrndColor(0xFF0000); // blue
    script::ImageActor& actor = set.addActor(solidJpeg(100, 100, {255, 255, 0}));
    actor.setPosition(script::Position(60, 60));
    actor.enterStage();
    TempDir dir;
    const std::string path = dir.file("frame.png");
    ASSERT_TRUE(renderStageToPng(set.stage, 320, 240, path));

    const auto permissions = std::filesystem::status(path).permissions();
    EXPECT_NE(permissions & std::filesystem::perms::others_read, std::filesystem::perms::none)
        << "an exported frame is an ordinary file, not a private temporary one";
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(readFileBytes(path, 1 << 20, png));
    DecodedPicture frame;
    ASSERT_TRUE(decodePicture(
        png.data(), png.size(),
        [](int w, int h, int& tw, int& th) {
            tw = w;
            th = h;
        },
        frame));
    EXPECT_EQ(frame.sourceWidth, 320);
    EXPECT_EQ(frame.sourceHeight, 240);
    EXPECT_TRUE(near(pixelAt(frame.pixels, 60, 60), {254, 254, 0, 255}, 3)) << describe(pixelAt(frame.pixels, 60, 60));
    EXPECT_EQ(pixelAt(frame.pixels, 300, 200), (Rgba{0, 0, 255, 255}));
    for (const auto& entry : std::filesystem::directory_iterator(dir.file(""))) {
        EXPECT_EQ(entry.path().filename(), "frame.png") << "no temporary file is left behind";
    }
    EXPECT_FALSE(renderStageToPng(set.stage, 320, 240, dir.file("no/such/folder/frame.png")));
}

TEST(OffscreenRendererTest, FramesFollowTheStage)
{
    initRenderEngineForTests();
    StageSet set(64, 64);
    script::ImageActor& actor = set.addActor(solidPng(16, 16, {255, 255, 255, 255}));
    actor.setPosition(script::Position(10, 10));
    actor.enterStage();
    OffscreenRenderer renderer(set.stage, 64, 64);
    ASSERT_TRUE(renderer.start());
    PixelBuffer frame;
    ASSERT_TRUE(renderer.renderFrame(frame));
    EXPECT_GT(pixelAt(frame, 10, 10)[0], 250);
    actor.setPosition(script::Position(50, 50));
    ASSERT_TRUE(renderer.renderFrame(frame));
    EXPECT_EQ(pixelAt(frame, 10, 10)[0], 0);
    EXPECT_GT(pixelAt(frame, 50, 50)[0], 250);
}

} // namespace
} // namespace corvala::render
