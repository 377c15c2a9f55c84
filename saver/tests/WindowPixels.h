/*
 * Lets tests read back what an X window shows and wait for it to change. grabWindow turns the RGBA
 * buffer that X11ScreenWindow::readPixels fills into one Rgb per pixel, share and near judge those
 * pixels, and waitForPixels keeps grabbing until a caller's test on them passes or its time runs
 * out. makeHostWindow gives a test a mapped white window to hand to a player.
 */
#pragma once

#include "engine/render/X11ScreenWindow.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace corvala::saver::testing {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// What a window shows now, read back from the X server.
inline std::vector<Rgb> grabWindow(Display* display, Window window)
{
    render::PixelBuffer image;
    if (!render::X11ScreenWindow(display, window).readPixels(image)) {
        return {};
    }
    std::vector<Rgb> pixels;
    // Four bytes per pixel, so byteSize()/4 pixels; the alpha byte is dropped, e.g. bytes
    // 10,20,30,255 become {10,20,30}.
    pixels.reserve(image.byteSize() / 4);
    for (std::size_t i = 0; i < image.byteSize(); i += 4) {
        pixels.push_back({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
    }
    return pixels;
}

// The fraction of pixels passing test, from 0 to 1; an empty grab, which is what a failed read
// returns, gives 0 rather than a division by zero.
inline double share(const std::vector<Rgb>& pixels, const std::function<bool(const Rgb&)>& test)
{
    if (pixels.empty()) {
        return 0.0;
    }
    std::size_t n = 0;
    for (const Rgb& p : pixels) {
        n += test(p) ? 1 : 0;
    }
    return static_cast<double>(n) / static_cast<double>(pixels.size());
}

// Each channel may differ by up to tolerance either way, e.g. {100,50,0} is near (110,40,5) with
// the default 12.
inline bool near(const Rgb& p, int r, int g, int b, int tolerance = 12)
{
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

// Grabs the window until what it shows passes the test, for up to timeoutMs.
inline bool waitForPixels(Display* display, Window window, const std::function<bool(const std::vector<Rgb>&)>& test,
                          int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // A do-while, so the window is grabbed at least once even when timeoutMs is zero or negative;
    // the deadline is checked after each 200 ms sleep.
    do {
        if (test(grabWindow(display, window))) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

// A plain window standing in for the one XScreenSaver or a preview pane gives us.
inline Window makeHostWindow(Display* display, int width, int height)
{
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, WhitePixel(display, screen), WhitePixel(display, screen));
    XMapWindow(display, window);
    // Waits until the server has handled the create and map requests before the id is returned.
    XSync(display, False);
    return window;
}

} // namespace corvala::saver::testing
