#include "saver/TextScreen.h"

#include "engine/render/X11CoreFont.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace corvala::saver {

struct TextScreen::Painter {
    Painter(Display* display, Window window)
        : display(display), window(window), font(display), gc(XCreateGC(display, window, 0, nullptr))
    {
    }
    ~Painter() { XFreeGC(display, gc); }
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    Display* display;
    Window window;
    render::X11CoreFont font;
    GC gc;
};

namespace {

unsigned long pixelFor(Display* dpy, unsigned long colour, unsigned long colormap)
{
    XColor c{};
    c.red = static_cast<unsigned short>(((colour >> 16) & 0xFF) * 257);
    c.green = static_cast<unsigned short>(((colour >> 8) & 0xFF) * 257);
    c.blue = static_cast<unsigned short>((colour & 0xFF) * 257);
    c.flags = DoRed | DoGreen | DoBlue;
    return XAllocColor(dpy, colormap, &c) != 0 ? c.pixel : WhitePixel(dpy, DefaultScreen(dpy));
}

} // namespace

TextScreen::TextScreen(Display* display, Window window) : m_painter(std::make_unique<Painter>(display, window)) {}

TextScreen::~TextScreen() = default;

void TextScreen::draw(const std::vector<std::string>& lines, unsigned long colour, Alignment alignment)
{
    Display* dpy = m_painter->display;
    const Window window = m_painter->window;
    const render::X11CoreFont& font = m_painter->font;
    GC gc = m_painter->gc;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(dpy, window, &attributes) == 0 || attributes.width <= 0 || attributes.height <= 0) {
        return;
    }
    const Pixmap pixmap =
        XCreatePixmap(dpy, window, static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height),
                      static_cast<unsigned>(attributes.depth));
    XSetForeground(dpy, gc, BlackPixel(dpy, DefaultScreen(dpy)));
    XFillRectangle(dpy, pixmap, gc, 0, 0, static_cast<unsigned>(attributes.width),
                   static_cast<unsigned>(attributes.height));
    if (font.loaded() && !lines.empty()) {
        XSetForeground(dpy, gc, pixelFor(dpy, colour, attributes.colormap));
        const int lineHeight = font.height();
        int y = alignment == Centred ? (attributes.height - lineHeight * static_cast<int>(lines.size())) / 2 : 0;
        for (const std::string& line : lines) {
            const int x = alignment == Centred ? (attributes.width - font.width(line)) / 2 : 0;
            font.draw(pixmap, gc, x, y + font.ascent(), line);
            y += lineHeight;
        }
    }
    XCopyArea(dpy, pixmap, window, gc, 0, 0, static_cast<unsigned>(attributes.width),
              static_cast<unsigned>(attributes.height), 0, 0);
    XFreePixmap(dpy, pixmap);
    XFlush(dpy);
}

} // namespace corvala::saver
