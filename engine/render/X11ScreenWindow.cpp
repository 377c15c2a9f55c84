/*
 * Reads an X window's size and contents from the server on each call, holding only the display and
 * window it was given.
 */
#include "engine/render/X11ScreenWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace corvala::render {

script::Rect X11ScreenWindow::getClientRect() const
{
    XWindowAttributes attributes{};
    // A null display, no window or a failed attribute query gives an empty rect, which readPixels
    // treats as nothing to read.
    if (m_display == nullptr || m_window == 0 || XGetWindowAttributes(m_display, m_window, &attributes) == 0) {
        return script::Rect{};
    }
    return script::Rect{0, 0, attributes.width, attributes.height};
}

bool X11ScreenWindow::readPixels(PixelBuffer& out) const
{
    const script::Rect rect = getClientRect();
    if (rect.width() <= 0 || rect.height() <= 0) {
        return false;
    }
    XImage* image = XGetImage(m_display, m_window, 0, 0, static_cast<unsigned>(rect.width()),
                              static_cast<unsigned>(rect.height()), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    // out is resized only after the image was read, so a failed read leaves it untouched.
    out.allocate(rect.width(), rect.height());
    std::uint8_t* p = out.rgba.data();
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Red, green and blue come from bits 23-16, 15-8 and 7-0 of each pixel value: 0x336699
            // gives 0x33, 0x66, 0x99, then alpha 255.
            const unsigned long v = XGetPixel(image, x, y);
            *p++ = static_cast<std::uint8_t>(v >> 16);
            *p++ = static_cast<std::uint8_t>(v >> 8);
            *p++ = static_cast<std::uint8_t>(v);
            *p++ = 255;
        }
    }
    XDestroyImage(image);
    return true;
}

} // namespace corvala::render
