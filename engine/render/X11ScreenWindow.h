#pragma once

#include "engine/render/PixelBuffer.h"
#include "engine/render/ScreenWindow.h"

namespace corvala::render {

// An existing X11 window, owned by the host, on the host's display connection.
class X11ScreenWindow final : public ScreenWindow {
public:
    X11ScreenWindow(Display* display, Window window) : m_display(display), m_window(window) {}
    // The window's current size (empty when it cannot be read).
    script::Rect getClientRect() const override;
    Display* getNativeDisplay() const override { return m_display; }
    Window getNativeWindow() const override { return m_window; }
    // What the window shows now, read back from the X server as RGBA (alpha 255);
    // false when the window cannot be read.
    bool readPixels(PixelBuffer& out) const;

private:
    Display* m_display;
    Window m_window;
};

} // namespace corvala::render
