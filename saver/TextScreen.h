#pragma once

#include "engine/render/X11CoreFont.h"
#include "engine/render/X11Types.h"

#include <string>
#include <vector>

namespace corvala::saver {

// Draws a few lines of text on black into a window: the building screen and the
// message screen. Drawn into an off-screen pixmap of the window's size first and
// then copied, so the window never shows a half-drawn screen. The text is drawn in
// one of the X server's own fonts, as the installer's window is.
class TextScreen {
public:
    enum Alignment { TopLeft, Centred };

    TextScreen(Display* display, Window window);
    ~TextScreen();
    TextScreen(const TextScreen&) = delete;
    TextScreen& operator=(const TextScreen&) = delete;

    // colour is 0xRRGGBB. No lines paints the window black.
    void draw(const std::vector<std::string>& lines, unsigned long colour, Alignment alignment);

private:
    unsigned long pixelFor(unsigned long colour, unsigned long colormap);

    Display* m_display;
    Window m_window;
    render::X11CoreFont m_font;
    GC m_gc = nullptr;
};

} // namespace corvala::saver
