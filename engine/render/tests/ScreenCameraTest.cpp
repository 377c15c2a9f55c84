/*
 * Exercises D3DScreenCamera end to end by drawing stages onto offscreen windows and reading the
 * presented pixels back. Each test builds a StageSet, places image actors, attaches a camera to an
 * OffscreenWindow and runs preShow, then checks pixels, the fitted viewport, texture sizes or
 * frame counters. Pictures arrive asynchronously, so drawComplete needs its order: a first
 * renderFrame asks for them, waitForPendingImages waits, and a second renderFrame draws them.
 * NpotFallback changes process-wide texture settings and the test desktop width for as long as it
 * lives, so it must be created before the cameras it should affect.
 */
#include "engine/render/D3DScreenCamera.h"
#include "engine/render/ImageCache.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/TextureImage.h"
#include "engine/render/TextureSettings.h"
#include "engine/render/tests/BadPictures.h"
#include "engine/render/tests/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace corvala::render {
namespace {

using namespace testing;
using script::Rect;

constexpr unsigned long red = 0x0000FF; // colours as the stage keeps them: 0x00BBGGRR
constexpr unsigned long green = 0x00FF00;
constexpr unsigned long blue = 0xFF0000;
// Pixels read back from the window are in R, G, B, A order, so the stage's red 0x0000FF reads as
// redPixel.
const Rgba redPixel{255, 0, 0, 255}, greenPixel{0, 255, 0, 255}, bluePixel{0, 0, 255, 255};
const Rgba blackPixel{0, 0, 0, 255}, whitePixel{255, 255, 255, 255};

// Makes the cameras made while it lives take the device for one without
// non-power-of-two textures, and a desktop of the given width.
class NpotFallback {
public:
    // Saves the current test desktop width before overwriting it, so the destructor can put it
    // back.
    explicit NpotFallback(NpotSupport support = NpotSupport::Missing, unsigned desktopWidth = 1024)
        : m_desktopWidth(testModeSource().desktop.Width)
    {
        TextureSettings::setNpotSupport(support);
        testModeSource().desktop.Width = desktopWidth;
    }
    // Resets NPOT support to FromDevice, not to whatever was set before, so an inner NpotFallback
    // ending inside an outer one also ends the outer one's setting.
    ~NpotFallback()
    {
        TextureSettings::setNpotSupport(NpotSupport::FromDevice);
        testModeSource().desktop.Width = m_desktopWidth;
    }
    // Copies are deleted so the settings are reset exactly once.
    NpotFallback(const NpotFallback&) = delete;
    NpotFallback& operator=(const NpotFallback&) = delete;

private:
    unsigned m_desktopWidth;
};

class ScreenCameraTest : public ::testing::Test {
protected:
    // The render engine is set up once for the whole suite, before any camera is made.
    static void SetUpTestSuite() { initRenderEngineForTests(); }

    // Starts a show on an offscreen window and draws one frame with every
    // requested picture in place.
    static void showFrame(D3DScreenCamera& camera, OffscreenWindow& window)
    {
        camera.attach(&window);
        camera.preShow();
        // An ASSERT in a void helper returns only from the helper, so the calling test goes on
        // after a failure.
        ASSERT_TRUE(camera.hasDevice());
        drawComplete(camera);
    }
    static void drawComplete(D3DScreenCamera& camera)
    {
        camera.renderFrame(); // asks for the pictures of the actors on stage
        // The second frame would miss any picture still loading, so the helper fails when the wait
        // times out.
        ASSERT_TRUE(camera.waitForPendingImages(20000));
        camera.renderFrame();
    }
    // Records a failed read but still returns the buffer, so the caller's pixel checks then fail
    // too.
    static PixelBuffer window(D3DScreenCamera& camera)
    {
        PixelBuffer pixels;
        EXPECT_TRUE(camera.readWindowPixels(pixels));
        return pixels;
    }
};

// Worked cases match fitStage with a border of 10: an 800 x 600 stage in 1000 x 800 is centred
// unscaled at 100,100, while in 420 x 420 the 400 usable pixels halve it to 400 x 300, centred at
// top 60.
TEST_F(ScreenCameraTest, StageIsPresentedWhereTheFitPutsIt)
{
    struct Case {
        int clientW, clientH;
        Rect dest;
        float scale;
    };
    const Case cases[] = {{1000, 800, {100, 100, 900, 700}, 1.0f}, {420, 420, {10, 60, 410, 360}, 0.5f}};
    for (const Case& c : cases) {
        StageSet set(800, 600);
        set.stage.setBckgrndColor(red);
        OffscreenWindow offscreen(c.clientW, c.clientH);
        D3DScreenCamera camera(set.stage, 10, 1);
        showFrame(camera, offscreen);
        EXPECT_EQ(camera.getViewport(), c.dest);
        EXPECT_FLOAT_EQ(camera.getViewportScaleX(), c.scale);
        const PixelBuffer pixels = window(camera);
        EXPECT_EQ(pixelAt(pixels, c.dest.left, c.dest.top), redPixel);
        EXPECT_EQ(pixelAt(pixels, c.dest.right - 1, c.dest.bottom - 1), redPixel);
        // One pixel up and left of the fitted rectangle lies outside it, where the window stays
        // black.
        EXPECT_EQ(pixelAt(pixels, c.dest.left - 1, c.dest.top - 1), blackPixel);
        // right and bottom are exclusive, so these coordinates are the first pixels past the
        // stage.
        EXPECT_EQ(pixelAt(pixels, c.dest.right, c.dest.bottom), blackPixel);
    }
}

// A 39-wide client leaves no room for the stage: preShow gives an empty viewport, and renderFrame
// still reports success but presents nothing.
TEST_F(ScreenCameraTest, TooSmallAWindowDrawsNothing)
{
    StageSet set(800, 600);
    OffscreenWindow offscreen(39, 500);
    D3DScreenCamera camera(set.stage, 10, 1);
    camera.attach(&offscreen);
    camera.preShow();
    EXPECT_TRUE(camera.isViewportEmpty());
    EXPECT_TRUE(camera.renderFrame());
    PixelBuffer pixels;
    EXPECT_FALSE(camera.readWindowPixels(pixels)) << "nothing was presented";

    offscreen.setSize(400, 300); // a later refit draws again
    // The camera refits only when told through onSize; resizing the window alone would leave the
    // viewport empty.
    camera.onSize();
    EXPECT_FALSE(camera.isViewportEmpty());
    camera.renderFrame();
    EXPECT_TRUE(camera.readWindowPixels(pixels));
}

// 2.55 has no exact binary form, so opacity 100 gives 254.99… and truncates to 254, and 50 gives
// 127.
TEST_F(ScreenCameraTest, OpacityBecomesAlphaOverTheBackground)
{
    struct Case {
        int opacity;
        int expected; // white over black at alpha trunc(opacity * 2.55)
    };
    for (const Case c : {Case{50, 127}, Case{100, 254}, Case{0, 0}}) {
        StageSet set(200, 200);
        script::ImageActor& actor = set.addActor(solidJpeg(64, 64, {255, 255, 255}));
        actor.setPosition(script::Position(100, 100));
        actor.setOpacity(c.opacity);
        actor.enterStage();
        OffscreenWindow offscreen(200, 200);
        D3DScreenCamera camera(set.stage, 0, 1);
        showFrame(camera, offscreen);
        const Rgba centre = pixelAt(window(camera), 100, 100);
        // White over black gives equal channels, so checking red and blue with a tolerance of one
        // is enough.
        EXPECT_NEAR(centre[0], c.expected, 1) << "opacity " << c.opacity;
        EXPECT_NEAR(centre[2], c.expected, 1) << "opacity " << c.opacity;
    }
}

// Both actors have the same size and centre, so the centre pixel shows whichever is drawn last.
TEST_F(ScreenCameraTest, LaterActorInTheListIsDrawnOver)
{
    for (const bool inFront : {false, true}) {
        StageSet set(200, 200);
        set.stage.setTransInFront(inFront);
        script::ImageActor& first = set.addActor(solidPng(80, 80, {255, 0, 0, 255}));
        script::ImageActor& second = set.addActor(solidPng(80, 80, {0, 0, 255, 255}));
        for (script::ImageActor* actor : {&first, &second}) {
            actor->setPosition(script::Position(100, 100));
            actor->enterStage();
        }
        OffscreenWindow offscreen(200, 200);
        D3DScreenCamera camera(set.stage, 0, 1);
        showFrame(camera, offscreen);
        // In front: the entering actor joins the end of the list; otherwise the front.
        const Rgba expected = inFront ? Rgba{0, 0, 254, 255} : Rgba{254, 0, 0, 255};
        EXPECT_TRUE(near(pixelAt(window(camera), 100, 100), expected, 1))
            << "in front " << inFront << ": " << describe(pixelAt(window(camera), 100, 100));
    }
}

// A 100-wide tile, red on its left half and blue on its right, is laid down every 99 pixels:
// starts at 0, 99, 198 and 297 across the 300-wide stage.
TEST_F(ScreenCameraTest, TilesStepOnePixelLessThanTheirWidth)
{
    StageSet set(300, 100);
    const std::vector<std::uint8_t> tile = makePng(100, 100, [](int x, int) {
        return x < 50 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
    });
    // The stage gets only a pointer and size, and this buffer lives for the whole test.
    std::vector<std::uint8_t> bytes = tile;
    set.stage.setBackgroundImageType(script::Stage::CustomImage);
    set.stage.setBackgroundImageLayout(script::Stage::Tiled);
    set.stage.setBackgroundImageData(bytes.data(), bytes.size());
    set.stage.setBackgroundDims(100, 100);
    OffscreenWindow offscreen(300, 100);
    D3DScreenCamera camera(set.stage, 0, 1);
    showFrame(camera, offscreen);
    ASSERT_TRUE(camera.isBackgroundLoaded());
    const PixelBuffer pixels = window(camera);
    for (const int start : {0, 99, 198, 297}) {
        // One pixel into each tile must be red; the tolerance of 8 allows for filtering at tile
        // seams.
        EXPECT_TRUE(near(pixelAt(pixels, start + 1, 50), redPixel, 8))
            << "a tile starts at " << start << ": " << describe(pixelAt(pixels, start + 1, 50));
        if (start > 0) {
            // Two pixels before a tile start lies in the previous tile's blue half.
            EXPECT_TRUE(near(pixelAt(pixels, start - 2, 50), bluePixel, 8)) << "the tile before " << start;
        }
    }
}

// The first frame clears the whole window green; after the background turns blue, the next frame
// clears only the viewport, so what lies outside keeps the first frame's green.
TEST_F(ScreenCameraTest, ViewportClipsActorsAndKeepsWhatTheFirstFrameDrewOutside)
{
    StageSet set(200, 200);
    set.stage.setViewportAsPct(Rect{2500, 2500, 7500, 7500}); // stage pixels 50..150
    set.stage.setBckgrndColor(green);
    script::ImageActor& actor = set.addActor(solidPng(100, 100, {255, 0, 0, 255}));
    actor.setPosition(script::Position(0, 50)); // centre on the viewport's left edge
    actor.enterStage();
    OffscreenWindow offscreen(200, 200);
    D3DScreenCamera camera(set.stage, 0, 1);
    showFrame(camera, offscreen);

    set.stage.setBckgrndColor(blue);
    camera.renderFrame();
    const PixelBuffer pixels = window(camera);
    // x 45 is left of the viewport's edge at 50, so the actor's part there is clipped away.
    EXPECT_EQ(pixelAt(pixels, 45, 100), greenPixel) << "the actor is cut at the viewport's edge";
    EXPECT_TRUE(near(pixelAt(pixels, 55, 100), {254, 0, 0, 255}, 1)) << "inside the viewport the actor shows";
    // 140,60 lies inside the viewport and away from the actor.
    EXPECT_EQ(pixelAt(pixels, 140, 60), bluePixel) << "the clear covers the viewport";
    // x 170 and y 20 are both outside the 50..150 viewport.
    EXPECT_EQ(pixelAt(pixels, 170, 100), greenPixel) << "outside it the first frame stays";
    EXPECT_EQ(pixelAt(pixels, 100, 20), greenPixel);
}

// Idle mode draws without preShow. idleRenderBackground(true) adds outlines: a dashed one along
// the 20-pixel margins and a solid one on the viewport edge at x 0. It also loads or drops a
// background image as the stage's settings change.
TEST_F(ScreenCameraTest, IdleModeDrawsTheOutlinesAndFollowsBackgroundChanges)
{
    StageSet set(200, 200);
    set.stage.setMargins(20, 20, 20, 20);
    OffscreenWindow offscreen(200, 200);
    D3DScreenCamera camera(set.stage, 0, 1);
    camera.attach(&offscreen);
    camera.enterIdleRenderMode();
    camera.idleRenderBackground(true);
    PixelBuffer pixels = window(camera);
    int white = 0;
    // The 156 pixels of the margin outline at x 20 are counted, skipping its corners.
    for (int y = 22; y < 178; ++y) {
        white += pixelAt(pixels, 20, y) == whitePixel ? 1 : 0;
    }
    EXPECT_GT(white, 40) << "the margin outline is dashed: about half its pixels are white";
    EXPECT_LT(white, 120);
    for (int y = 5; y < 195; y += 10) {
        EXPECT_EQ(pixelAt(pixels, 0, y), whitePixel) << "the viewport outline is solid, y " << y;
    }
    EXPECT_EQ(pixelAt(pixels, 100, 100), blackPixel);

    camera.idleRenderBackground(false);
    EXPECT_EQ(pixelAt(window(camera), 0, 100), blackPixel) << "no outlines asked for";

    std::vector<std::uint8_t> bytes = solidPng(50, 50, {0, 255, 0, 255});
    set.stage.setBackgroundImageType(script::Stage::CustomImage);
    set.stage.setBackgroundImageData(bytes.data(), bytes.size());
    set.stage.setBackgroundDims(50, 50);
    // The same call with no outlines still notices the stage's new background image.
    camera.idleRenderBackground(false);
    EXPECT_TRUE(camera.isBackgroundLoaded()) << "a new background is noticed";
    EXPECT_TRUE(near(pixelAt(window(camera), 100, 100), greenPixel, 1));
    set.stage.setBackgroundImageType(script::Stage::NoBackgroundImage);
    camera.idleRenderBackground(false);
    EXPECT_FALSE(camera.isBackgroundLoaded());
    EXPECT_EQ(pixelAt(window(camera), 100, 100), blackPixel);
    camera.exitIdleRenderMode();
    // Leaving idle mode releases the device.
    EXPECT_FALSE(camera.hasDevice());
}

TEST_F(ScreenCameraTest, StretchedBackgroundKeepsItsAspectWhenAsked)
{
    // A 50 x 50 red picture stretched over a 200 x 100 stage fills it when the aspect is not kept.
    // When kept, it becomes a 100 x 100 square spanning x 50..150, so x 10 shows the blue colour.
    for (const bool preserve : {false, true}) {
        StageSet set(200, 100);
        set.stage.setBckgrndColor(blue);
        std::vector<std::uint8_t> bytes = solidPng(50, 50, {255, 0, 0, 255});
        set.stage.setBackgroundImageType(script::Stage::CustomImage);
        set.stage.setBackgroundImageLayout(script::Stage::Stretched);
        set.stage.setPreserveBackgroundAspect(preserve);
        set.stage.setBackgroundImageData(bytes.data(), bytes.size());
        set.stage.setBackgroundDims(50, 50);
        OffscreenWindow offscreen(200, 100);
        D3DScreenCamera camera(set.stage, 0, 1);
        showFrame(camera, offscreen);
        const PixelBuffer pixels = window(camera);
        EXPECT_TRUE(near(pixelAt(pixels, 100, 50), redPixel, 1));
        // Kept aspect: a 100 x 100 square in the middle, the colour beside it.
        EXPECT_TRUE(near(pixelAt(pixels, 10, 50), preserve ? bluePixel : redPixel, 1)) << "preserve " << preserve;
    }
}

// Every bad picture, a missing file and an empty file sit at x 100 and must leave the green
// background; a good JPEG at x 300 must still draw. The tolerance of 3 allows for JPEG colour
// error.
TEST_F(ScreenCameraTest, BadPicturesAreNotDrawnAndTheShowGoesOn)
{
    StageSet set(400, 100);
    set.stage.setBckgrndColor(green);
    std::vector<script::ImageActor*> bad;
    for (const BadPicture& picture : makeBadPictures()) {
        bad.push_back(&set.addActor(picture.bytes));
    }
    TempDir dir;
    bad.push_back(&set.addFileActor(dir.file("missing.jpg")));
    bad.push_back(&set.addFileActor(dir.write("empty.png", {})));
    script::ImageActor& good = set.addFileActor(dir.write("good.jpg", solidJpeg(40, 40, {255, 0, 0})));
    for (script::ImageActor* actor : bad) {
        actor->setPosition(script::Position(100, 50));
        actor->enterStage();
    }
    good.setPosition(script::Position(300, 50));
    good.enterStage();
    OffscreenWindow offscreen(400, 100);
    D3DScreenCamera camera(set.stage, 0, 1);
    showFrame(camera, offscreen);
    const PixelBuffer pixels = window(camera);
    EXPECT_EQ(pixelAt(pixels, 100, 50), greenPixel) << "no bad picture is drawn";
    EXPECT_TRUE(near(pixelAt(pixels, 300, 50), {254, 0, 0, 255}, 3)) << describe(pixelAt(pixels, 300, 50));
    EXPECT_EQ(camera.getImageCache()->getNumLoaded(), 1);
    // Failed loads leave nothing pending, so the wait in showFrame still ends.
    EXPECT_EQ(camera.getImageCache()->getNumPending(), 0) << "failed loads are not asked for again";

    for (const BadPicture& picture : makeBadPictures()) {
        // Each bad picture is also checked on its own, straight through TextureImage.
        EXPECT_FALSE(TextureImage(picture.bytes.data(), picture.bytes.size(), 64, 64).isValid()) << picture.name;
    }
}

// The third constructor argument 0 selects the full-screen layout. The 400 x 300 mode scaled onto
// 800 x 800 keeps 4:3, becoming 800 x 600 at rows 100..700; the checks leave two pixels of slack
// at each edge.
TEST_F(ScreenCameraTest, FullScreenScalesTheModeOntoTheWindowKeepingItsAspect)
{
    StageSet set(400, 300);
    set.stage.setBckgrndColor(red);
    OffscreenWindow offscreen(800, 800);
    D3DScreenCamera camera(set.stage, 0, 0);
    camera.setTargetFsMode(script::D3DDISPLAYMODE{400, 300, 60, script::D3DFMT_X8R8G8B8});
    showFrame(camera, offscreen);
    EXPECT_FLOAT_EQ(camera.getViewportScaleX(), 1.0f) << "the stage is laid out for the mode";
    const PixelBuffer pixels = window(camera);
    EXPECT_EQ(pixelAt(pixels, 400, 98), blackPixel);
    EXPECT_EQ(pixelAt(pixels, 400, 102), redPixel);
    EXPECT_EQ(pixelAt(pixels, 400, 697), redPixel);
    EXPECT_EQ(pixelAt(pixels, 400, 702), blackPixel);
}

// A 3000 x 2000 picture fitted to 800 x 600 is requested at 800 x 533. With power-of-two textures
// only and a 1024 desktop, best quality gives a 1024 square and fair a 256 square.
TEST_F(ScreenCameraTest, PictureTexturesFollowTheQuality)
{
    StageSet set(800, 600);
    script::ImageActor& actor = set.addActor(solidJpeg(3000, 2000, {10, 20, 30}));
    actor.setScaleToFit(800, 600);
    OffscreenWindow offscreen(800, 600);
    const NpotFallback powerOfTwoOnly; // the square sides below are the power-of-two rule's
    for (const auto& [quality, side] : {std::pair{2, 1024}, std::pair{0, 256}}) {
        D3DScreenCamera camera(set.stage, 0, 1);
        camera.setImageQuality(quality);
        camera.attach(&offscreen);
        camera.preShow();
        // loadImage hands back an image the test keeps in a unique_ptr.
        std::unique_ptr<script::ActorImage> image(camera.loadImage(actor));
        ASSERT_NE(image, nullptr);
        auto* texture = dynamic_cast<TextureImage*>(image.get());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getWidth(), 3000) << "the quad keeps the source size";
        EXPECT_EQ(texture->getTextureWidth(), side) << "quality " << quality;
        EXPECT_EQ(texture->getTextureHeight(), side) << "quality " << quality;
    }
}

// A 1280 x 960 picture on a 1920-wide desktop: with any-size textures the sizes follow the quality
// limits, 512 x 384, 1024 x 768 and the full size. Without them, each side is a power of two, up
// to 2048 x 1024.
TEST_F(ScreenCameraTest, TexturesTakeThePicturesFittedSizeWhereTheDeviceHasThem)
{
    StageSet set(1920, 1080);
    script::ImageActor& actor = set.addActor(solidJpeg(1280, 960, {10, 20, 30}));
    actor.setScaleToFit(1280, 960);
    OffscreenWindow offscreen(1920, 1080);
    struct Case {
        NpotSupport support;
        ImageQualityType quality;
        int width, height;
    };
    const Case cases[] = {
        {NpotSupport::FromDevice, 0, 512, 384},  {NpotSupport::FromDevice, 1, 1024, 768},
        {NpotSupport::FromDevice, 2, 1280, 960}, {NpotSupport::Missing, 0, 512, 512},
        {NpotSupport::Missing, 1, 1024, 1024},   {NpotSupport::Missing, 2, 2048, 1024},
    };
    for (const Case& c : cases) {
        const NpotFallback settings(c.support, 1920);
        D3DScreenCamera camera(set.stage, 0, 1);
        camera.setImageQuality(c.quality);
        camera.attach(&offscreen);
        camera.preShow();
        // The device's limits are read only after preShow. GTEST_SKIP returns from the test, so
        // the remaining cases do not run either.
        if (c.support == NpotSupport::FromDevice && TextureSettings::getLimits().shape != TextureShape::AnySize) {
            GTEST_SKIP() << "this driver has no non-power-of-two textures";
        }
        std::unique_ptr<script::ActorImage> image(camera.loadImage(actor));
        auto* texture = dynamic_cast<TextureImage*>(image.get());
        ASSERT_NE(texture, nullptr);
        const bool npot = c.support == NpotSupport::FromDevice;
        EXPECT_EQ(texture->getTextureWidth(), c.width) << "quality " << c.quality << ", npot " << npot;
        EXPECT_EQ(texture->getTextureHeight(), c.height) << "quality " << c.quality << ", npot " << npot;
    }
}

// A 120 x 80 picture is first drawn at its own size, then halved. Mipmaps must exist only when the
// texture is wider than what is drawn, and drawing must not fall back to a black level.
TEST_F(ScreenCameraTest, MipmapsAreMadeOnlyForPicturesDrawnSmallerThanTheirTexture)
{
    for (const NpotSupport support : {NpotSupport::FromDevice, NpotSupport::Missing}) {
        const NpotFallback settings(support);
        StageSet set(300, 200);
        set.stage.setBckgrndColor(blue);
        // Red left half, green right half: a missing mipmap level would draw black.
        script::ImageActor& actor = set.addActor(makePng(120, 80, [](int x, int) {
            return x < 60 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
        }));
        actor.setPosition(script::Position(150, 100));
        actor.enterStage();
        OffscreenWindow offscreen(300, 200);
        D3DScreenCamera camera(set.stage, 0, 1);
        showFrame(camera, offscreen);
        auto* texture = dynamic_cast<TextureImage*>(camera.getImageCache()->request(actor.getImageId()));
        ASSERT_NE(texture, nullptr);
        const bool npot = support == NpotSupport::FromDevice;
        // A texture wider than the 120 drawn pixels means the picture is already drawn smaller
        // than its texture.
        const bool drawnSmaller = texture->getTextureWidth() > 120;
        EXPECT_EQ(texture->hasMipmaps(), drawnSmaller) << "npot " << npot << ": drawn at 120 x 80";
        // The actor spans x 90..210, so x 120 lies in its red half.
        EXPECT_TRUE(near(pixelAt(window(camera), 120, 100), redPixel, 3)) << "npot " << npot;

        // Around centre 150 the half-size actor spans x 120..180: 125 is red, 175 green, and 110
        // outside it shows the blue background.
        actor.setScale(0.5f, 0.5f); // 60 x 40 around the centre
        camera.renderFrame();
        EXPECT_TRUE(texture->hasMipmaps()) << "npot " << npot;
        const PixelBuffer pixels = window(camera);
        EXPECT_TRUE(near(pixelAt(pixels, 125, 100), redPixel, 3))
            << "npot " << npot << ": " << describe(pixelAt(pixels, 125, 100));
        EXPECT_TRUE(near(pixelAt(pixels, 175, 100), greenPixel, 3)) << "npot " << npot;
        EXPECT_EQ(pixelAt(pixels, 110, 100), bluePixel) << "npot " << npot;
    }
}

// After two frames draw the same scene, three more renderFrame calls are counted as skipped and
// change nothing on the window. invalidate then forces one whole frame, which must give the same
// pixels, including the first frame's green outside the viewport.
TEST_F(ScreenCameraTest, AnUnchangedFrameIsNotDrawnAgainUntilTheWindowIsInvalidated)
{
    StageSet set(200, 200);
    set.stage.setBckgrndColor(green);
    set.stage.setViewportAsPct(Rect{2500, 2500, 7500, 7500}); // what is outside must persist
    script::ImageActor& actor = set.addActor(solidPng(60, 60, {255, 0, 0, 255}));
    actor.setPosition(script::Position(50, 50));
    actor.enterStage();
    OffscreenWindow offscreen(200, 200);
    D3DScreenCamera camera(set.stage, 0, 1);
    showFrame(camera, offscreen);
    set.stage.setBckgrndColor(blue); // the viewport's clear only; outside stays green
    camera.renderFrame();
    const PixelBuffer first = window(camera);
    const long long drawn = camera.getFramesDrawn();
    const long long skippedBefore = camera.getFramesSkippedUnchanged();

    for (int i = 0; i < 3; ++i) {
        camera.renderFrame();
    }
    EXPECT_EQ(camera.getFramesDrawn(), drawn);
    EXPECT_EQ(camera.getFramesSkippedUnchanged(), skippedBefore + 3);
    const PixelBuffer skipped = window(camera);
    EXPECT_TRUE(skipped.rgba == first.rgba) << "the window still shows the last frame drawn";
    EXPECT_EQ(pixelAt(skipped, 20, 20), greenPixel) << "outside the viewport the first frame stays";

    camera.invalidate();
    camera.renderFrame();
    EXPECT_EQ(camera.getFramesDrawn(), drawn + 1) << "an exposed window gets a whole frame";
    EXPECT_TRUE(window(camera).rgba == first.rgba);
}

} // namespace
} // namespace corvala::render
