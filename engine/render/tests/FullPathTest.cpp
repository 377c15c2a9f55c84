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

    TempDir m_dir;
};

TEST_F(FullPathTest, OnlyGifAndTifFilesTakeTheFullPath)
{
    const std::pair<const char*, bool> cases[] = {
        {"/p/a.GIF", true},  {"/p/b.tif", true}, {"/p/c.Tif", true},      {"/p/d.tiff", false},
        {"/p/e.jpg", false}, {"/p/.gif", false}, {"/p.gif/noext", false}, {"plain.gif", true},
    };
    for (const auto& [path, full] : cases) {
        EXPECT_EQ(GdiD3DScreenCamera::usesFullPath(path), full) << path;
    }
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
    actor.setResourceLocation(script::ResourceLocation(turned));
    int w = 0, h = 0;
    ASSERT_TRUE(actor.getDimension(w, h));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 300);
    actor.setScaleToFit(100, 100);
    ASSERT_TRUE(actor.getScaleToFitDimension(w, h));
    EXPECT_EQ(w, 66);
    EXPECT_EQ(h, 100);

    GdiImageActor missing(*env.newScriptThread());
    missing.setResourceLocation(script::ResourceLocation(m_dir.file("none.jpg")));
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

TEST_F(FullPathTest, CameraDrawsTiffAndGifPicturesAndFileBackgrounds)
{
    StageSet set(300, 100);
    const std::string background = m_dir.write("back.png", solidPng(30, 30, {0, 255, 0, 255}));
    set.stage.setBackgroundImageType(script::Stage::CustomImage);
    set.stage.setBackgroundImageLayout(script::Stage::Stretched);
    set.stage.setBackgroundImageFilename(background);
    const std::string tif = writeWithVips("red.tif", 40, 40, {255, 0, 0});
    ASSERT_FALSE(tif.empty()) << "libvips writes TIFF";
    script::ImageActor& tifActor = set.addFileActor(tif);
    tifActor.setPosition(script::Position(50, 50));
    tifActor.enterStage();
    const std::string gif = writeWithVips("blue.gif", 40, 40, {0, 0, 255});
    if (!gif.empty()) {
        script::ImageActor& gifActor = set.addFileActor(gif);
        gifActor.setPosition(script::Position(150, 50));
        gifActor.enterStage();
    }
    OffscreenWindow offscreen(300, 100);
    GdiD3DScreenCamera camera(set.stage, 0, 1);
    camera.attach(&offscreen);
    camera.preShow();
    ASSERT_TRUE(camera.isBackgroundLoaded());
    camera.renderFrame();
    ASSERT_TRUE(camera.waitForPendingImages(20000));
    camera.renderFrame();
    PixelBuffer pixels;
    ASSERT_TRUE(camera.readWindowPixels(pixels));
    EXPECT_TRUE(near(pixelAt(pixels, 50, 50), {254, 0, 0, 255}, 3)) << describe(pixelAt(pixels, 50, 50));
    if (!gif.empty()) {
        EXPECT_TRUE(near(pixelAt(pixels, 150, 50), {0, 0, 254, 255}, 3)) << describe(pixelAt(pixels, 150, 50));
    }
    EXPECT_TRUE(near(pixelAt(pixels, 250, 50), {0, 255, 0, 255}, 2)) << "the stretched file background";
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

} // namespace
} // namespace corvala::render
