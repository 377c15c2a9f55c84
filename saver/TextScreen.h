#pragma once

#include "engine/render/X11Types.h"

#include <memory>
#include <string>
#include <vector>

namespace corvala::saver {

// Draws a few lines of text on black into a window: the building screen and the
// message screen. Every window system's painter draws the whole screen out of
// sight first and then shows it at once, so the window never shows a half-drawn
// screen, and places the lines by the same rules (TextScreenLayout).
class TextScreen {
public:
    enum Alignment { TopLeft, Centred };

    // Puts a screen of lines on one kind of window. Each window system's file has
    // its own: TextScreen.cpp one of the X server's own fonts (as the installer's
    // window), win32/TextScreen.cpp GDI's, wayland/WaylandTextPainter.cpp the
    // built-in fixed font on a Wayland surface. Each keeps what it needs.
    class Painter {
    public:
        virtual ~Painter() = default;
        // false when the screen could not be drawn.
        virtual bool paint(const std::vector<std::string>& lines, unsigned long colour, Alignment alignment) = 0;
    };

    // On the window system's own window (X11, or Windows' window handle).
    TextScreen(Display* display, Window window);
    // On a surface whose library brings the painter.
    explicit TextScreen(std::unique_ptr<Painter> painter) : m_painter(std::move(painter)) {}
    TextScreen(const TextScreen&) = delete;
    TextScreen& operator=(const TextScreen&) = delete;

    // colour is 0xRRGGBB. No lines paints the window black. false when the
    // screen could not be drawn.
    bool draw(const std::vector<std::string>& lines, unsigned long colour, Alignment alignment)
    {
        return m_painter->paint(lines, colour, alignment);
    }

private:
    std::unique_ptr<Painter> m_painter;
};

} // namespace corvala::saver
