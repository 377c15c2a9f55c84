#include "saver/TextScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace corvala::saver {

namespace {
XFontStruct* fontOf(void* font)
{
    return static_cast<XFontStruct*>(font);
}
} // namespace

TextScreen::TextScreen(Display* display, Window window) : m_display(display), m_window(window)
{
    XFontStruct* font = XLoadQueryFont(m_display, "fixed");
    m_font = font;
    m_gc = XCreateGC(m_display, m_window, 0, nullptr);
    if (font != nullptr) {
        XSetFont(m_display, m_gc, font->fid);
    }
}

TextScreen::~TextScreen()
{
    if (m_font != nullptr) {
        XFreeFont(m_display, fontOf(m_font));
    }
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
    XFontStruct* font = fontOf(m_font);
    if (font != nullptr && !lines.empty()) {
        XSetForeground(dpy, gc, pixelFor(colour, attributes.colormap));
        const int lineHeight = font->ascent + font->descent;
        int y = alignment == Centred ? (attributes.height - lineHeight * static_cast<int>(lines.size())) / 2 : 0;
        for (const std::string& line : lines) {
            const int length = static_cast<int>(line.size());
            const int x = alignment == Centred ? (attributes.width - XTextWidth(font, line.c_str(), length)) / 2 : 0;
            XDrawString(dpy, pixmap, gc, x, y + font->ascent, line.c_str(), length);
            y += lineHeight;
        }
    }
    XCopyArea(dpy, pixmap, m_window, gc, 0, 0, static_cast<unsigned>(attributes.width),
              static_cast<unsigned>(attributes.height), 0, 0);
    XFreePixmap(dpy, pixmap);
    XFlush(dpy);
}

} // namespace corvala::saver
