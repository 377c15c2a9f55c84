#pragma once

#include <string>
#include <vector>

namespace corvala::saver {

// Draws a few lines of text on black into a window: the building screen and the
// message screen. Drawn into an off-screen pixmap of the window's size first and
// then copied, so the window never shows a half-drawn screen. Uses the X server's
// built-in "fixed" font, which every server has.
class TextScreen {
public:
    enum Alignment { TopLeft, Centred };

    TextScreen(void* display, unsigned long window);
    ~TextScreen();
    TextScreen(const TextScreen&) = delete;
    TextScreen& operator=(const TextScreen&) = delete;

    // colour is 0xRRGGBB. No lines paints the window black.
    void draw(const std::vector<std::string>& lines, unsigned long colour, Alignment alignment);

private:
    unsigned long pixelFor(unsigned long colour, unsigned long colormap);

    void* m_display;
    unsigned long m_window;
    void* m_font = nullptr; // XFontStruct*
    void* m_gc = nullptr;   // GC
};

} // namespace corvala::saver
