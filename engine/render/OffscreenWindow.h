#pragma once

#include "engine/render/ScreenWindow.h"

namespace corvala::render {

// A window that exists only as a size: the camera draws it into a framebuffer
// object that can be read back (tests, frame export).
class OffscreenWindow final : public ScreenWindow {
public:
    OffscreenWindow(int width, int height) : m_width(width), m_height(height) {}
    void setSize(int width, int height)
    {
        m_width = width;
        m_height = height;
    }
    script::Rect getClientRect() const override { return script::Rect{0, 0, m_width, m_height}; }
    Display* getNativeDisplay() const override { return nullptr; }
    Window getNativeWindow() const override { return 0; }

private:
    int m_width;
    int m_height;
};

} // namespace corvala::render
