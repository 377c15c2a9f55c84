#pragma once

#include "engine/render/X11Types.h"

#include <memory>
#include <string>
#include <vector>

namespace corvala::saver {

// Draws a few lines of text on black into a window: the building screen and the
// message screen. Drawn into an off-screen pixmap of the window's size first and
// then copied, so the window never shows a half-drawn screen. How it draws is the
// system's own (TextScreen.cpp: one of the X server's own fonts, as the
// installer's window; win32/TextScreen.cpp: GDI), and so is what it keeps.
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
    struct Painter;
    std::unique_ptr<Painter> m_painter;
};

} // namespace corvala::saver
