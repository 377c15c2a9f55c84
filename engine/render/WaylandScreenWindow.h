#pragma once

#include "engine/render/ScreenWindow.h"

namespace corvala::render {

// A Wayland surface the host made and owns, with its EGL window; the host tells
// its size whenever the compositor changes it.
class WaylandScreenWindow final : public ScreenWindow {
public:
    WaylandScreenWindow(wl_display* display, wl_egl_window* window, int width, int height)
        : m_display(display), m_window(window), m_width(width), m_height(height)
    {
    }
    void setSize(int width, int height)
    {
        m_width = width;
        m_height = height;
    }
    script::Rect getClientRect() const override { return script::Rect{0, 0, m_width, m_height}; }
    Display* getNativeDisplay() const override { return nullptr; }
    Window getNativeWindow() const override { return 0; }
    wl_display* getWaylandDisplay() const override { return m_display; }
    wl_egl_window* getWaylandEglWindow() const override { return m_window; }

private:
    wl_display* m_display;
    wl_egl_window* m_window;
    int m_width;
    int m_height;
};

} // namespace corvala::render
