#include "engine/render/OffscreenWindow.h"
#include "engine/render/TextureSettings.h"
#include "engine/render/full/GdiD3DScreenCamera.h"
#include "engine/render/full/GdiImageActor.h"
#include "engine/render/full/GdiPlusEnv.h"
#include "engine/render/full/GdiTextureImage.h"
#include "engine/render/full/VipsPicture.h"
#include "engine/render/tests/BadPictures.h"
#include "engine/render/tests/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <vips/vips.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace corvala::render {
namespace {

using namespace testing;

class FullPathTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        initRenderEngineForTests();
        ASSERT_EQ(GdiPlusEnv::init(), 0);
    }

    // Writes a w x h picture of one colour in whatever format the file name asks
    // for, through libvips; empty when this libvips cannot write that format.
    std::string writeWithVips(const std::string& name, int w, int h, Rgb color)
    {
        const std::vector<std::uint8_t> png = solidPng(w, h, {color[0], color[1], color[2], 255});
        VipsImage* image = vips_image_new_from_buffer(png.data(), png.size(), "", nullptr);
        if (image == nullptr) {
            return {};
        }
        const std::string path = m_dir.file(name);
        const int result = vips_image_write_to_file(image, path.c_str(), nullptr);
        g_object_unref(image);
        vips_error_clear();
        return result == 0 ? path : std::string();
    }

    static std::vector<std::uint8_t> readAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempDir m_dir;
};

// The first bytes decide, not the name: a PNG named ".gif" stays on the lean path
// and a GIF named ".jpg" goes to the full one.
TEST_F(FullPathTest, TheFullPathIsChosenByWhatAFileHolds)
{
    const std::vector<std::uint8_t> png = solidPng(4, 4, {1, 2, 3, 255});
    const std::string gif = writeWithVips("real.gif", 4, 4, {1, 2, 3});
    const std::string tif = writeWithVips("real.tif", 4, 4, {1, 2, 3});
    ASSERT_FALSE(gif.empty() || tif.empty());
    const std::vector<std::uint8_t> gifBytes(readAll(gif)), tifBytes(readAll(tif));
    const std::vector<std::uint8_t> text = {'n', 'o', 't', 'e', 's'};
    const struct {
        const char* name;
        const std::vector<std::uint8_t>& bytes;
        bool full;
    } cases[] = {
        {"a.GIF", gifBytes, true}, {"b.tif", tifBytes, true}, {"c.tiff", tifBytes, true}, {"d.jpg", gifBytes, true},
        {"e.gif", png, false},     {"f.png", png, false},     {"noext", tifBytes, true},  {"notes.gif", text, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GdiD3DScreenCamera::usesFullPath(m_dir.write(c.name, c.bytes)), c.full) << c.name;
    }
    EXPECT_FALSE(GdiD3DScreenCamera::usesFullPath(m_dir.file("missing.gif")));
}

TEST_F(FullPathTest, ImageActorReadsItsUprightSizeFromTheHeader)
{
    script::ThreadRuntimeEnv env;
    const std::string turned = m_dir.write("turned.jpg", makeJpeg(
                                                             300, 200,
                                                             [](int, int) {
                                                                 return Rgb{1, 2, 3};
                                                             },
                                                             6));
    GdiImageActor actor(*env.newScriptThread());
    actor.setResourceLocation(base::ResourceLocation(turned));
    int w = 0, h = 0;
    ASSERT_TRUE(actor.getDimension(w, h));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 300);
    actor.setScaleToFit(100, 100);
    ASSERT_TRUE(actor.getScaleToFitDimension(w, h));
    EXPECT_EQ(w, 66);
    EXPECT_EQ(h, 100);

    GdiImageActor missing(*env.newScriptThread());
    missing.setResourceLocation(base::ResourceLocation(m_dir.file("none.jpg")));
    ASSERT_TRUE(missing.getDimension(w, h));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    missing.setDimension(40, 30);
    ASSERT_TRUE(missing.getDimension(w, h));
    EXPECT_EQ(w, 40) << "a size that was set wins";
}

// Brackets in a file name are part of the name, not options for the loader.
TEST_F(FullPathTest, NamesWithBracketsAreReadAsTheyStand)
{
    const std::vector<std::uint8_t> jpeg = makeJpeg(
        48, 32,
        [](int, int) {
            return Rgb{9, 9, 9};
        },
        1);
    for (const char* name : {"Holiday [2019].jpg", "shrunk[shrink=8].jpg"}) {
        const std::string path = m_dir.write(name, jpeg);
        int w = 0, h = 0;
        ASSERT_TRUE(readVipsPictureSize(path, w, h)) << name;
        EXPECT_EQ(w, 48) << name;
        EXPECT_EQ(h, 32) << name;
        DecodedPicture picture;
        ASSERT_TRUE(decodeVipsPicture(
            path, [](int, int, int& tw, int& th) { tw = 24, th = 16; }, picture))
            << name;
    }
}

// One picture of every format of the table, each in its own colour, some of
// them named as another format, drawn by the authoring side's camera over a
// stretched file background.
TEST_F(FullPathTest, CameraDrawsAPictureOfEveryFormatAndFileBackgrounds)
{
    struct Case {
        const char* writtenAs; // the format libvips writes, by this name
        const char* namedAs;   // the name the camera is given
        Rgb color;
    };
    const Case cases[] = {
        {"a.jpg", "a.jpg", {255, 0, 0}},    {"b.png", "b.jpg", {0, 0, 255}},     {"c.gif", "c.gif", {255, 255, 0}},
        {"d.tif", "d.tiff", {255, 0, 255}}, {"e.webp", "e.webp", {0, 255, 255}}, {"f.bmp", "f.bmp", {128, 0, 0}},
        {"g.heic", "g.heic", {0, 0, 128}},  {"h.bmp", "h.png", {255, 128, 0}},
    };
    constexpr int cell = 60;
    const int width = cell * static_cast<int>(std::size(cases)) + cell;
    StageSet set(width, cell);
    const std::string background = m_dir.write("back.png", solidPng(30, 30, {0, 255, 0, 255}));
    set.stage.setBackgroundImageType(script::Stage::CustomImage);
    set.stage.setBackgroundImageLayout(script::Stage::Stretched);
    set.stage.setBackgroundImageFilename(background);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string written = writeWithVips(cases[i].writtenAs, 40, 40, cases[i].color);
        ASSERT_FALSE(written.empty()) << "libvips writes " << cases[i].writtenAs;
        const std::string path = m_dir.file(std::string("named-") + cases[i].namedAs);
        std::filesystem::rename(written, path);
        script::ImageActor& actor = set.addFileActor(path);
        actor.setPosition(script::Position(cell * static_cast<int>(i) + cell / 2, cell / 2));
        actor.enterStage();
    }
    OffscreenWindow offscreen(width, cell);
    GdiD3DScreenCamera camera(set.stage, 0, 1);
    camera.attach(&offscreen);
    camera.preShow();
    ASSERT_TRUE(camera.isBackgroundLoaded());
    camera.renderFrame();
    ASSERT_TRUE(camera.waitForPendingImages(20000));
    camera.renderFrame();
    PixelBuffer pixels;
    ASSERT_TRUE(camera.readWindowPixels(pixels));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Rgb& c = cases[i].color;
        // Lossy formats (JPEG, WebP, HEIF) move a flat colour by a few steps.
        const Rgba seen = pixelAt(pixels, cell * static_cast<int>(i) + cell / 2, cell / 2);
        EXPECT_TRUE(near(seen, {c[0], c[1], c[2], 255}, 12)) << cases[i].namedAs << ": " << describe(seen);
    }
    EXPECT_TRUE(near(pixelAt(pixels, width - cell / 2, cell / 2), {0, 255, 0, 255}, 2))
        << "the stretched file background";
}

// On Linux two names that differ only in letter case are two files: the camera
// must load the other picture.
TEST_F(FullPathTest, ABackgroundRenamedOnlyInLetterCaseIsLoadedAgain)
{
    const std::string upper = m_dir.write("Sky.png", solidPng(40, 40, {0, 255, 0, 255}));
    const std::string lower = m_dir.write("sky.png", solidPng(40, 40, {255, 0, 0, 255}));
    StageSet set(100, 100);
    set.stage.setBackgroundImageType(script::Stage::CustomImage);
    set.stage.setBackgroundImageLayout(script::Stage::Stretched);
    set.stage.setBackgroundImageFilename(upper);
    OffscreenWindow offscreen(100, 100);
    GdiD3DScreenCamera camera(set.stage, 0, 1);
    camera.attach(&offscreen);
    camera.enterIdleRenderMode();
    PixelBuffer pixels;
    camera.idleRenderBackground(false);
    ASSERT_TRUE(camera.readWindowPixels(pixels));
    EXPECT_TRUE(near(pixelAt(pixels, 50, 50), {0, 255, 0, 255}, 2)) << describe(pixelAt(pixels, 50, 50));
    set.stage.setBackgroundImageFilename(lower);
    camera.idleRenderBackground(false);
    ASSERT_TRUE(camera.readWindowPixels(pixels));
    EXPECT_TRUE(near(pixelAt(pixels, 50, 50), {255, 0, 0, 255}, 2)) << describe(pixelAt(pixels, 50, 50));
    camera.exitIdleRenderMode();
}

TEST_F(FullPathTest, BadPicturesGiveNothing)
{
    const TextureSizer sizer = [](int, int, int& tw, int& th) { tw = th = 64; };
    for (const BadPicture& bad : makeBadPictures()) {
        DecodedPicture picture;
        EXPECT_FALSE(decodeVipsPictureBuffer(bad.bytes.data(), bad.bytes.size(), sizer, picture)) << bad.name;
        const std::string path = m_dir.write("bad.tif", bad.bytes);
        DecodedPicture fromFile;
        EXPECT_FALSE(decodeVipsPicture(path, sizer, fromFile)) << bad.name;
        if (bad.name.find("truncated") == std::string::npos) { // a cut-off file still has its header
            int w = -1, h = -1;
            EXPECT_FALSE(readVipsPictureSize(path, w, h)) << bad.name;
        }
    }
    EXPECT_FALSE(GdiTextureImage(m_dir.file("missing.gif"), 64, 64).isValid());
}

// Near its texture size a picture is resampled linearly: between two flat greys
// no pixel rings beyond them, as a Lanczos kernel's would; at the texture's own
// size it passes untouched. Far from it, shrinking still takes the thumbnail's way.
TEST_F(FullPathTest, PicturesNearTheirTextureSizeAreResampledLinearlyOrNotAtAll)
{
    // Dark grey on the left, light grey on the right, a hard edge between.
    const std::vector<std::uint8_t> png = makePng(100, 60, [](int x, int) {
        return x < 50 ? Rgba{64, 64, 64, 255} : Rgba{192, 192, 192, 255};
    });
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{100, 60}, Case{80, 48}, Case{150, 90}}) {
        const TextureSizer sizer = [&](int, int, int& tw, int& th) {
            tw = c.width;
            th = c.height;
        };
        DecodedPicture picture;
        ASSERT_TRUE(decodeVipsPictureBuffer(png.data(), png.size(), sizer, picture)) << c.width;
        ASSERT_EQ(picture.pixels.width, c.width);
        ASSERT_EQ(picture.pixels.height, c.height);
        int darkest = 255, lightest = 0;
        for (int x = 0; x < c.width; ++x) {
            const Rgba p = pixelAt(picture.pixels, x, c.height / 2);
            darkest = std::min<int>(darkest, p[0]);
            lightest = std::max<int>(lightest, p[0]);
        }
        EXPECT_EQ(darkest, 64) << c.width << ": nothing darker than the dark side";
        EXPECT_EQ(lightest, 192) << c.width << ": nothing lighter than the light side";
        if (c.width == 100) {
            EXPECT_EQ(pixelAt(picture.pixels, 49, 30), (Rgba{64, 64, 64, 255})) << "the edge stays where it is";
            EXPECT_EQ(pixelAt(picture.pixels, 50, 30), (Rgba{192, 192, 192, 255}));
        }
    }
}

} // namespace
} // namespace corvala::render
