#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return {};
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(attributes.width) * static_cast<std::size_t>(attributes.height));
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            pixels.push_back(
                {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)});
        }
    }
    XDestroyImage(image);
    return pixels;
}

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

inline bool near(const Rgb& p, int r, int g, int b, int tolerance = 12)
{
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

// Grabs the window until what it shows passes the test, for up to timeoutMs.
inline bool waitForPixels(Display* display, Window window, const std::function<bool(const std::vector<Rgb>&)>& test,
                          int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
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
    XSync(display, False);
    return window;
}

} // namespace corvala::saver::testing
