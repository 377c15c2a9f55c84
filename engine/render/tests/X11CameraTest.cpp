// Draws into a real X11 window on a private Xvfb server that the test starts on a
// display number the server picks itself (-displayfd), so it never collides with
// another server on the machine.

#include "engine/render/D3DScreenCamera.h"
#include "engine/render/GlDevice.h"
#include "engine/render/RenderEngine.h"
#include "engine/render/X11Connection.h"
#include "engine/render/X11ScreenWindow.h"
#include "engine/render/XRandrModeSource.h"
#include "engine/render/tests/RenderTestSupport.h"
#include "tools/testing/PinGlDriver.h"
#include "tools/testing/XvfbServer.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace corvala::render {
namespace {

using namespace testing;

using corvala::testing::onPath;
using corvala::testing::XvfbServer;

TEST(X11CameraTest, DrawsIntoARealWindowAndReadsItsModes)
{
    if (!onPath("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed: the X11 window test needs it (package xvfb)";
    }
    initRenderEngineForTests();
    XvfbServer server;
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    Display* display = openX11Display(server.name().c_str());
    ASSERT_NE(display, nullptr);

    // The window system's modes, through XRandR.
    const char* oldDisplay = std::getenv("DISPLAY");
    const std::string saved = oldDisplay != nullptr ? oldDisplay : "";
    ::setenv("DISPLAY", server.name().c_str(), 1);
    XRandrModeSource modes;
    script::D3DDISPLAYMODE current;
    ASSERT_TRUE(modes.getCurrentMode(current));
    EXPECT_EQ(current.Width, 640u);
    EXPECT_EQ(current.Height, 480u);
    EXPECT_EQ(current.Format, script::D3DFMT_X8R8G8B8);
    bool listed = false;
    for (const script::D3DDISPLAYMODE& mode : modes.enumerateModes()) {
        listed = listed || (mode.Width == 640 && mode.Height == 480);
    }
    EXPECT_TRUE(listed);
    if (oldDisplay != nullptr) {
        ::setenv("DISPLAY", saved.c_str(), 1);
    } else {
        ::unsetenv("DISPLAY");
    }

    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 320, 240, 0,
                                              BlackPixel(display, screen), BlackPixel(display, screen));
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    for (XEvent event; XNextEvent(display, &event) == 0 && event.type != MapNotify;) {
    }
    {
        StageSet set(300, 200);
        set.stage.setBckgrndColor(0x0000FF); // red
        script::ImageActor& actor = set.addActor(solidPng(60, 60, {0, 0, 255, 255}));
        actor.setPosition(script::Position(150, 100));
        actor.enterStage();
        X11ScreenWindow x11Window(display, window);
        D3DScreenCamera camera(set.stage, 10, 1);
        camera.attach(&x11Window);
        camera.preShow();
        ASSERT_TRUE(camera.hasDevice());
        camera.renderFrame();
        // The driver is loaded now; kept so the leak checker can still name it.
        corvala::testing::pinLoadedGlDrivers();
        ASSERT_TRUE(camera.waitForPendingImages(20000));
        camera.renderFrame();
        EXPECT_EQ(camera.getViewport(), (script::Rect{10, 20, 310, 220}));

        XImage* image = XGetImage(display, window, 0, 0, 320, 240, AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(XGetPixel(image, 20, 30) & 0xFFFFFF, 0xFF0000u) << "the background, red";
        const unsigned long picture = XGetPixel(image, 160, 120) & 0xFFFFFF;
        EXPECT_GE(picture & 0xFF, 253u) << "the picture, blue: " << std::hex << picture;
        EXPECT_LE(picture >> 16, 2u) << "the picture, blue: " << std::hex << picture;
        EXPECT_EQ(XGetPixel(image, 5, 5) & 0xFFFFFF, 0u) << "the border stays black";
        XDestroyImage(image);
        camera.postShow();
        camera.unattach();
    }
    XDestroyWindow(display, window);
    RenderEngine::forgetX11Display(display);
    XCloseDisplay(display);
}

// What a window shows, every pixel.
std::vector<char> windowPixels(Display* display, Window window, int width, int height)
{
    XSync(display, False);
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    std::vector<char> bytes(image->data, image->data + static_cast<std::size_t>(image->bytes_per_line) * height);
    XDestroyImage(image);
    return bytes;
}

// Frames a camera draws in a row onto a real window, where the back buffer is
// kept (the viewport is smaller than the stage) and a frame in which something
// changed is drawn and presented only in the changed rectangle, against the same
// stage drawn from scratch by a camera that never drew it before: byte for byte
// the same window, whether the window is presented in part or whole, drawn at
// the back buffer's size or scaled onto the window.
TEST(X11CameraTest, FramesInARowOnAWindowMatchAFreshDrawingOfTheSameStage)
{
    if (!onPath("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed: the X11 window test needs it (package xvfb)";
    }
    initRenderEngineForTests();
    XvfbServer server;
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    Display* display = openX11Display(server.name().c_str());
    ASSERT_NE(display, nullptr);
    constexpr int windowWidth = 320, windowHeight = 240;
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, windowWidth, windowHeight, 0,
                                              BlackPixel(display, screen), BlackPixel(display, screen));
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    for (XEvent event; XNextEvent(display, &event) == 0 && event.type != MapNotify;) {
    }

    using Change = std::function<void(script::ImageActor & moving, script::ImageActor & waiting)>;
    const std::pair<const char*, Change> changes[] = {
        {"fade", [](script::ImageActor& a, script::ImageActor&) { a.setOpacity(40); }},
        {"move", [](script::ImageActor& a, script::ImageActor&) { a.setPosition(script::Position(87, 53)); }},
        {"scale", [](script::ImageActor& a, script::ImageActor&) { a.setScale(0.5f, 0.75f); }},
        {"enter", [](script::ImageActor&, script::ImageActor& w) { w.enterStage(); }},
        {"exit", [](script::ImageActor& a, script::ImageActor&) { a.exitStage(); }},
    };
    struct Layout {
        const char* what;
        int windowed; // 0: a 150 x 100 mode scaled onto the window (2.13 times)
    };
    long long presentedInPart = 0;
    for (const PartialPresent support : {PartialPresent::FromDevice, PartialPresent::Missing}) {
        GlDevice::setPartialPresent(support);
        for (const Layout layout : {Layout{"in a window", 1}, Layout{"full screen, scaled", 0}}) {
            for (const auto& [what, change] : changes) {
                StageSet set(150, 100);
                set.stage.setBckgrndColor(0x404040);
                set.stage.setViewportAsPct(script::Rect{1000, 1000, 9000, 9000});
                script::ImageActor& still = set.addActor(solidPng(40, 40, {255, 0, 0, 255}));
                script::ImageActor& moving = set.addActor(makePng(30, 20, [](int x, int y) {
                    return Rgba{static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 12), 200, 255};
                }));
                script::ImageActor& waiting = set.addActor(solidJpeg(16, 16, {0, 0, 255}));
                still.setPosition(script::Position(60, 40));
                moving.setPosition(script::Position(70, 46));
                moving.setOpacity(70);
                waiting.setPosition(script::Position(30, 30));
                still.enterStage();
                moving.enterStage();
                X11ScreenWindow x11Window(display, window);
                auto drawn = [&](bool changed) {
                    D3DScreenCamera camera(set.stage, 0, layout.windowed);
                    camera.setTargetFsMode(script::D3DDISPLAYMODE{150, 100, 60, script::D3DFMT_X8R8G8B8});
                    camera.attach(&x11Window);
                    camera.preShow();
                    EXPECT_TRUE(camera.hasDevice());
                    camera.renderFrame();
                    EXPECT_TRUE(camera.waitForPendingImages(20000));
                    camera.renderFrame();
                    if (changed) {
                        change(moving, waiting);
                        camera.renderFrame();
                        presentedInPart += camera.getFramesPresentedInPart();
                    }
                    std::vector<char> pixels = windowPixels(display, window, windowWidth, windowHeight);
                    camera.postShow();
                    camera.unattach();
                    return pixels;
                };
                const std::vector<char> before = drawn(false);
                const std::vector<char> after = drawn(true);
                const std::vector<char> fresh = drawn(false);
                const std::string label = std::string(what) + ", " + layout.what + ", partial presents " +
                                          (support == PartialPresent::FromDevice ? "on" : "off");
                ASSERT_FALSE(fresh.empty()) << label;
                EXPECT_TRUE(after == fresh) << label;
                EXPECT_FALSE(after == before) << label << ": the change shows";
            }
        }
        if (support == PartialPresent::Missing) {
            EXPECT_EQ(presentedInPart, 0) << "without the device's help every frame is presented whole";
        } else if (presentedInPart == 0) {
            ADD_FAILURE() << "this driver keeps no window contents across swaps: no frame was presented in part";
        }
        presentedInPart = 0;
    }
    GlDevice::setPartialPresent(PartialPresent::FromDevice);
    XDestroyWindow(display, window);
    RenderEngine::forgetX11Display(display);
    XCloseDisplay(display);
}

} // namespace
} // namespace corvala::render

// FIXME: since the GL entry points are looked up at run time, the leak checker's
// own thread crashes at the exit of this program (after every test passed) while
// it stops the driver's threads; leaks are checked by every other test program.
extern "C" const char* __lsan_default_options()
{
    return "detect_leaks=0";
}
