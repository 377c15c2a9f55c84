#include "engine/render/PixelBuffer.h"
#include "engine/render/PngWriter.h"
#include "tools/testing/CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace corvala::cli {
namespace {

namespace fs = std::filesystem;

TEST(RenderCommandTest, WritesEveryNthFrameAndSkipsWhatIsNotAPicture)
{
    const fs::path dir = fs::path(::testing::TempDir()) / "render-command";
    fs::remove_all(dir);
    fs::create_directories(dir / "pictures");
    render::PixelBuffer red;
    red.allocate(40, 30);
    for (std::size_t i = 0; i < red.byteSize(); i += 4) {
        red.rgba[i] = 255;
        red.rgba[i + 1] = 0;
        red.rgba[i + 2] = 0;
        red.rgba[i + 3] = 255;
    }
    ASSERT_TRUE(render::writePng((dir / "pictures" / "a.png").string(), red));
    std::ofstream(dir / "pictures" / "b.jpg") << "not a picture";

    const CliRun run = runCli({"render", (dir / "pictures").string(), "--style", "Slide Show", "--fps", "10",
                               "--seconds", "2", "--every", "5", "--stage", "80x60", "--background-color", "0000ff",
                               "--out", (dir / "frames").string()});
    ASSERT_EQ(run.status, 1) << run.err; // done, with b.jpg left out

    EXPECT_NE(run.err.find("b.jpg"), std::string::npos) << run.err;
    int frames = 0;
    for (const auto& entry : fs::directory_iterator(dir / "frames")) {
        (void)entry;
        ++frames;
    }
    EXPECT_EQ(frames, 4); // frames 5, 10, 15 and 20
    EXPECT_TRUE(fs::exists(dir / "frames" / "frame-000005.png"));
    EXPECT_TRUE(fs::exists(dir / "frames" / "frame-000020.png"));
}

TEST(RenderCommandTest, RefusesToRunWithoutPicturesOrAnOutputFolder)
{
    EXPECT_EQ(runCli({"render", "--out", "/tmp/x"}).status, 2);
    EXPECT_EQ(runCli({"render", "/nonexistent.jpg"}).status, 2);
    EXPECT_EQ(runCli({"render", "/nonexistent.jpg", "--out", ::testing::TempDir() + "none"}).status, 4);
}

} // namespace
} // namespace corvala::cli
