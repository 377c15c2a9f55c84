// The camera's GL path on Windows: a real WGL context on a real window (under
// Wine on a private X server, drawn by Mesa), and on a hidden one for offscreen
// drawing. The same camera code as on Linux draws the stage's background and a
// picture decoded from a file.

#include "engine/render/D3DScreenCamera.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/RenderEngine.h"
#include "engine/render/wgl/Win32ScreenWindow.h"
#include "engine/script/ImageActor.h"
#include "engine/script/Stage.h"
#include "engine/script/ThreadRuntimeEnv.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

namespace corvala::render {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb pixelAt(const PixelBuffer& pixels, int x, int y)
{
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) + x) * 4;
    return {pixels.rgba[at], pixels.rgba[at + 1], pixels.rgba[at + 2]};
}

HWND showTestWindow(int width, int height)
{
    static const ATOM registered = [] {
        WNDCLASSW windowClass{};
        windowClass.style = CS_OWNDC;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"CorvalaCameraTest";
        return RegisterClassW(&windowClass);
    }();
    if (registered == 0) {
        return nullptr;
    }
    HWND window = CreateWindowExW(0, L"CorvalaCameraTest", L"camera test", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        DispatchMessageW(&message);
    }
    return window;
}

class WglCameraTest : public ::testing::Test {
protected:
    // In each test, so that a machine without GL fails every one of them.
    void SetUp() override { ASSERT_TRUE(RenderEngine::initialize()) << "no GL context on this machine"; }
    static void TearDownTestSuite() { RenderEngine::uninitialize(); }
};

TEST_F(WglCameraTest, ListsTheDesktopModeAndOffersItsFormat)
{
    script::D3DDISPLAYMODE desktop;
    ASSERT_TRUE(RenderEngine::getCurrentDisplayMode(desktop));
    EXPECT_EQ(desktop.Width, static_cast<unsigned>(GetSystemMetrics(SM_CXSCREEN)));
    EXPECT_EQ(desktop.Height, static_cast<unsigned>(GetSystemMetrics(SM_CYSCREEN)));
    EXPECT_EQ(desktop.Format, script::D3DFMT_X8R8G8B8);
    EXPECT_TRUE(RenderEngine::isVideoModeWindowedCompatible());
    EXPECT_TRUE(RenderEngine::isAlphaSupported());
    script::D3DDISPLAYMODE matched;
    ASSERT_TRUE(RenderEngine::matchCurrentVideoMode(matched));
    EXPECT_EQ(matched.Width, desktop.Width);
}

// The stage of the tests below: a red background with a picture in its middle.
class RedStage {
public:
    static constexpr int width = 300, height = 200;
    RedStage() : m_actor(*m_env.newScriptThread())
    {
        stage.setStageDimension(width, height);
        stage.setMargins(0, 0, 0, 0);
        stage.setBckgrndColor(0x0000FF); // red, stored as 0x00BBGGRR
        m_actor.setResourceLocation(base::ResourceLocation(std::string(CORVALA_PICTURE_CORPUS) + "/small.jpg"));
        stage.addActor(&m_actor);
        m_actor.setPosition(script::Position(width / 2, height / 2));
        m_actor.enterStage();
    }
    ~RedStage() { stage.removeAllActors(); }
    script::Stage stage;

private:
    script::ThreadRuntimeEnv m_env;
    script::ImageActor m_actor;
};

// Offscreen (a hidden window's context, framebuffer objects): the background
// shows where no picture is and the picture's own colours where it is.
TEST_F(WglCameraTest, DrawsTheStageOffscreen)
{
    RedStage set;
    OffscreenWindow offscreen(RedStage::width, RedStage::height);
    D3DScreenCamera camera(set.stage, 0, 1);
    camera.attach(&offscreen);
    camera.preShow();
    ASSERT_TRUE(camera.hasDevice());
    camera.renderFrame();
    ASSERT_TRUE(camera.waitForPendingImages(20000));
    camera.renderFrame();
    PixelBuffer frame;
    ASSERT_TRUE(camera.readWindowPixels(frame));
    ASSERT_EQ(frame.width, RedStage::width);
    ASSERT_EQ(frame.height, RedStage::height);
    const Rgb corner = pixelAt(frame, 3, 3);
    EXPECT_TRUE(corner.r >= 253 && corner.g <= 2 && corner.b <= 2)
        << "background " << corner.r << "," << corner.g << "," << corner.b;
    const Rgb middle = pixelAt(frame, RedStage::width / 2, RedStage::height / 2);
    EXPECT_FALSE(middle.r >= 253 && middle.g <= 2 && middle.b <= 2) << "the picture is missing";
    camera.postShow();
    camera.unattach();
}

// On a real window the device is the window's own and frames are presented on
// it (what the window then shows is checked by the player's screenshots).
TEST_F(WglCameraTest, DrawsOnARealWindow)
{
    RedStage set;
    HWND window = showTestWindow(RedStage::width, RedStage::height);
    ASSERT_NE(window, nullptr);
    Win32ScreenWindow onScreen(window);
    EXPECT_EQ(onScreen.getClientRect(), (script::Rect{0, 0, RedStage::width, RedStage::height}));
    EXPECT_EQ(Win32ScreenWindow::toHandle(onScreen.getNativeWindow()), window);
    {
        D3DScreenCamera camera(set.stage, 0, 1);
        camera.attach(&onScreen);
        camera.preShow();
        ASSERT_TRUE(camera.hasDevice());
        camera.renderFrame();
        ASSERT_TRUE(camera.waitForPendingImages(20000));
        camera.invalidate();
        camera.renderFrame();
        EXPECT_EQ(camera.getFramesDrawn(), 2);
        camera.postShow();
        camera.unattach();
    }
    DestroyWindow(window);
}

} // namespace
} // namespace corvala::render
