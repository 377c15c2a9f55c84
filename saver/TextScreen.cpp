/*
 * Paints text screens on an X11 window. X11Painter fills an off-screen pixmap of the window's
 * current size with black and draws the lines in an X core font at the boxes TextScreenLayout
 * gives. It then copies the pixmap to the window in one request and frees it. TextScreen's X11
 * constructor makes this painter, whose graphics context lives as long as the painter does.
 */
#include "saver/TextScreen.h"

#include "engine/render/X11CoreFont.h"
#include "saver/TextScreenLayout.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace corvala::saver {

namespace {

// Each 8-bit channel of 0xRRGGBB is scaled to 16 bits by 257, so 0xFF becomes 0xFFFF. When the
// colormap cannot give a pixel, the screen's white is used.
unsigned long pixelFor(Display* dpy, unsigned long colour, unsigned long colormap)
{
    XColor c{};
    c.red = static_cast<unsigned short>(((colour >> 16) & 0xFF) * 257);
    c.green = static_cast<unsigned short>(((colour >> 8) & 0xFF) * 257);
    c.blue = static_cast<unsigned short>((colour & 0xFF) * 257);
    c.flags = DoRed | DoGreen | DoBlue;
    return XAllocColor(dpy, colormap, &c) != 0 ? c.pixel : WhitePixel(dpy, DefaultScreen(dpy));
}

// The text screens on an X11 window, in one of the X server's own fonts: drawn
// into an off-screen pixmap of the window's size and then copied.
class X11Painter final : public TextScreen::Painter {
public:
    X11Painter(Display* display, Window window)
        : m_display(display), m_window(window), m_font(display), m_gc(XCreateGC(display, window, 0, nullptr))
    {
    }
    ~X11Painter() override { XFreeGC(m_display, m_gc); }
    X11Painter(const X11Painter&) = delete;
    X11Painter& operator=(const X11Painter&) = delete;

    bool paint(const std::vector<std::string>& lines, unsigned long colour, TextScreen::Alignment alignment) override;

private:
    Display* m_display;
    Window m_window;
    render::X11CoreFont m_font;
    GC m_gc;
};

bool X11Painter::paint(const std::vector<std::string>& lines, unsigned long colour, TextScreen::Alignment alignment)
{
    Display* dpy = m_display;
    XWindowAttributes attributes;
    // The attributes are read on every paint, so a resized window gets a pixmap of its new size; a
    // failed query or a zero size draws nothing.
    if (XGetWindowAttributes(dpy, m_window, &attributes) == 0 || attributes.width <= 0 || attributes.height <= 0) {
        return false;
    }
    const Pixmap pixmap =
        XCreatePixmap(dpy, m_window, static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height),
                      static_cast<unsigned>(attributes.depth));
    XSetForeground(dpy, m_gc, BlackPixel(dpy, DefaultScreen(dpy)));
    XFillRectangle(dpy, pixmap, m_gc, 0, 0, static_cast<unsigned>(attributes.width),
                   static_cast<unsigned>(attributes.height));
    // Without a loaded font, or with no lines, the pixmap stays plain black and is still copied to
    // the window.
    if (m_font.loaded() && !lines.empty()) {
        XSetForeground(dpy, m_gc, pixelFor(dpy, colour, attributes.colormap));
        std::vector<int> widths;
        for (const std::string& line : lines) {
            widths.push_back(m_font.width(line));
        }
        const auto boxes =
            TextScreenLayout::place(widths, m_font.height(), attributes.width, attributes.height, alignment);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Boxes that reach beyond the window are drawn as they are; the server clips the
            // drawing to the pixmap.
            m_font.draw(pixmap, m_gc, boxes[i].left, boxes[i].top + m_font.ascent(), lines[i]);
        }
    }
    XCopyArea(dpy, pixmap, m_window, m_gc, 0, 0, static_cast<unsigned>(attributes.width),
              static_cast<unsigned>(attributes.height), 0, 0);
    XFreePixmap(dpy, pixmap);
    // Flushes so that the copy reaches the server without waiting for the next request or event
    // read.
    XFlush(dpy);
    // A missing font reports failure even though the window was painted black, unless there were
    // no lines to draw.
    return m_font.loaded() || lines.empty();
}

} // namespace

TextScreen::TextScreen(Display* display, Window window) : m_painter(std::make_unique<X11Painter>(display, window)) {}

} // namespace corvala::saver
