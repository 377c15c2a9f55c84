/*
 * Runs the render command through runCli and checks the PNG frames it writes. The first test
 * renders a folder holding one real picture and one fake one, and counts the frames kept by
 * --every. The second checks the status codes for bad arguments and for missing inputs. The third
 * makes a project with project-new, then decodes its first frame to check the stage size and
 * corner colour, with and without a background override.
 */
#include "base/TempFolder.h"
#include "engine/render/PictureCodecs.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/PngWriter.h"
#include "tools/testing/CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace corvala::cli {
namespace {

namespace fs = std::filesystem;

TEST(RenderCommandTest, WritesEveryNthFrameAndSkipsWhatIsNotAPicture)
{
    // A fixed folder under the gtest temp dir, cleared first so frames from an earlier run cannot
    // raise the count.
    const fs::path dir = fs::path(::testing::TempDir()) / "render-command";
    fs::remove_all(dir);
    fs::create_directories(dir / "pictures");
    render::PixelBuffer red;
    red.allocate(40, 30);
    // Steps through the buffer four bytes per RGBA pixel, making every pixel opaque red.
    for (std::size_t i = 0; i < red.byteSize(); i += 4) {
        red.rgba[i] = 255;
        red.rgba[i + 1] = 0;
        red.rgba[i + 2] = 0;
        red.rgba[i + 3] = 255;
    }
    ASSERT_TRUE(render::writePng((dir / "pictures" / "a.png").string(), red));
    // A .jpg name with text contents; render names it on stderr and finishes with status 1.
    std::ofstream(dir / "pictures" / "b.jpg") << "not a picture";

    const CliRun run = runCli({"render", (dir / "pictures").string(), "--style", "Slide Show", "--fps", "10",
                               "--seconds", "2", "--every", "5", "--stage", "80x60", "--background-color", "0000ff",
                               "--out", (dir / "frames").string()});
    ASSERT_EQ(run.status, 1) << run.err; // done, with b.jpg left out

    EXPECT_NE(run.err.find("b.jpg"), std::string::npos) << run.err;
    int frames = 0;
    // Counts every entry in frames, so the folder must hold nothing but the frame files.
    for (const auto& entry : fs::directory_iterator(dir / "frames")) {
        (void)entry;
        ++frames;
    }
    EXPECT_EQ(frames, 4); // frames 5, 10, 15 and 20
    // Frame files are numbered from 1 with six zero-padded digits.
    EXPECT_TRUE(fs::exists(dir / "frames" / "frame-000005.png"));
    EXPECT_TRUE(fs::exists(dir / "frames" / "frame-000020.png"));
}

TEST(RenderCommandTest, RefusesToRunWithoutPicturesOrAnOutputFolder)
{
    // Both a missing picture list and a missing --out give status 2; a picture path that does not
    // exist gives 4 only once --out is present, so arguments are checked before files.
    EXPECT_EQ(runCli({"render", "--out", "/tmp/x"}).status, 2);
    EXPECT_EQ(runCli({"render", "/nonexistent.jpg"}).status, 2);
    EXPECT_EQ(runCli({"render", "/nonexistent.jpg", "--out", ::testing::TempDir() + "none"}).status, 4);
}

// A project renders as its show: its pictures, its full-screen size and its
// background colour, which an option given still overrides.
TEST(RenderCommandTest, RendersAProjectWithItsBackground)
{
    const base::TempFolder dir;
    ASSERT_FALSE(dir.path().empty());
    ::setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
    render::PixelBuffer grey;
    grey.allocate(8, 6);
    std::fill(grey.rgba.begin(), grey.rgba.end(), std::uint8_t{128});
    ASSERT_TRUE(render::writePng(dir.file("a.png"), grey));
    // Here project-new takes the picture positionally and the project path through --out, with the
    // stage size and background stored in the project.
    ASSERT_EQ(runCli({"project-new", dir.file("a.png"), "--stage", "64x48", "--background-color", "ff0000", "--out",
                      dir.file("p.cpj")})
                  .status,
              0);

    // Each case has the extra render arguments and the expected red and blue of the corner pixel:
    // the project's ff0000 first, then the 0000ff override.
    const struct {
        std::vector<std::string> more;
        std::uint8_t red, blue;
    } cases[] = {{{}, 255, 0}, {{"--background-color", "0000ff"}, 0, 255}};
    for (const auto& c : cases) {
        // Cleared on each round, so frame-000001 always comes from this run.
        fs::remove_all(dir.file("frames"));
        // 10 fps for 0.1 s gives a single frame, frame-000001.
        std::vector<std::string> args{"render",  dir.file("p.cpj"), "--fps",           "10", "--seconds", "0.1",
                                      "--quiet", "--out",           dir.file("frames")};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const CliRun run = runCli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        std::ifstream in(dir.file("frames/frame-000001.png"), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        render::PixelBuffer frame;
        ASSERT_TRUE(render::codecs::decodePng(bytes.data(), bytes.size(), frame));
        // The size comes from the project's --stage 64x48, because render is given no --stage.
        EXPECT_EQ(frame.width, 64);
        EXPECT_EQ(frame.height, 48);
        // A corner, where no picture is: the background.
        EXPECT_EQ(frame.rgba[0], c.red);
        // Bytes 0 and 2 are the red and blue of the top-left pixel in RGBA order.
        EXPECT_EQ(frame.rgba[2], c.blue);
    }
}

} // namespace
} // namespace corvala::cli
