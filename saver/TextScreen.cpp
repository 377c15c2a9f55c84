#include "saver/TextScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace corvala::saver {

TextScreen::TextScreen(Display* display, Window window) : m_display(display), m_window(window), m_font(display)
{
    m_gc = XCreateGC(m_display, m_window, 0, nullptr);
}

TextScreen::~TextScreen()
{
    XFreeGC(m_display, m_gc);
}

unsigned long TextScreen::pixelFor(unsigned long colour, unsigned long colormap)
{
    Display* dpy = m_display;
    XColor c{};
    c.red = static_cast<unsigned short>(((colour >> 16) & 0xFF) * 257);
    c.green = static_cast<unsigned short>(((colour >> 8) & 0xFF) * 257);
    c.blue = static_cast<unsigned short>((colour & 0xFF) * 257);
    c.flags = DoRed | DoGreen | DoBlue;
    return XAllocColor(dpy, colormap, &c) != 0 ? c.pixel : WhitePixel(dpy, DefaultScreen(dpy));
}

void TextScreen::draw(const std::vector<std::string>& lines, unsigned long colour, Alignment alignment)
{
    Display* dpy = m_display;
    GC gc = m_gc;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(dpy, m_window, &attributes) == 0 || attributes.width <= 0 || attributes.height <= 0) {
        return;
    }
    const Pixmap pixmap =
        XCreatePixmap(dpy, m_window, static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height),
                      static_cast<unsigned>(attributes.depth));
    XSetForeground(dpy, gc, BlackPixel(dpy, DefaultScreen(dpy)));
    XFillRectangle(dpy, pixmap, gc, 0, 0, static_cast<unsigned>(attributes.width),
                   static_cast<unsigned>(attributes.height));
    if (m_font.loaded() && !lines.empty()) {
        XSetForeground(dpy, gc, pixelFor(colour, attributes.colormap));
        const int lineHeight = m_font.height();
        int y = alignment == Centred ? (attributes.height - lineHeight * static_cast<int>(lines.size())) / 2 : 0;
        for (const std::string& line : lines) {
            const int x = alignment == Centred ? (attributes.width - m_font.width(line)) / 2 : 0;
            m_font.draw(pixmap, gc, x, y + m_font.ascent(), line);
            y += lineHeight;
        }
    }
    XCopyArea(dpy, pixmap, m_window, gc, 0, 0, static_cast<unsigned>(attributes.width),
              static_cast<unsigned>(attributes.height), 0, 0);
    XFreePixmap(dpy, pixmap);
    XFlush(dpy);
}

} // namespace corvala::saver
