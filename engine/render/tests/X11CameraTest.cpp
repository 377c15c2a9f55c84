// Draws into a real X11 window on a private Xvfb server that the test starts on a
// display number the server picks itself (-displayfd), so it never collides with
// another server on the machine.

#include "engine/render/D3DScreenCamera.h"
#include "engine/render/RenderEngine.h"
#include "engine/render/X11Connection.h"
#include "engine/render/X11ScreenWindow.h"
#include "engine/render/XRandrModeSource.h"
#include "engine/render/tests/RenderTestSupport.h"
#include "tools/testing/XvfbServer.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <string>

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
    D3DDISPLAYMODE current;
    ASSERT_TRUE(modes.getCurrentMode(current));
    EXPECT_EQ(current.Width, 640u);
    EXPECT_EQ(current.Height, 480u);
    EXPECT_EQ(current.Format, D3DFMT_X8R8G8B8);
    bool listed = false;
    for (const D3DDISPLAYMODE& mode : modes.enumerateModes()) {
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

} // namespace
} // namespace corvala::render
