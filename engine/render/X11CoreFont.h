#pragma once

#include "engine/render/X11Types.h"

#include <string>
#include <vector>

namespace corvala::render {

// A font of the X server's own (a core font), for the player's text screens and
// the installer's window: no font library and no font files on the client, so
// both run on any X server. The first of a few common fonts the server has is taken; every
// server has "fixed". Text is UTF-8: a font with a Unicode encoding draws it all,
// a Latin-1 font draws what Latin-1 has and "?" for the rest.
class X11CoreFont {
public:
    explicit X11CoreFont(Display* display);
    ~X11CoreFont();
    X11CoreFont(const X11CoreFont&) = delete;
    X11CoreFont& operator=(const X11CoreFont&) = delete;

    bool loaded() const { return m_font != nullptr; }
    int ascent() const { return m_ascent; }
    int height() const { return m_ascent + m_descent; }
    int width(const std::string& text) const;
    // Draws text with its baseline at y.
    void draw(unsigned long drawable, GC gc, int x, int y, const std::string& text) const;

    // text in lines no wider than width: broken at spaces, and a word wider than
    // a line (a long folder path) broken where it must.
    std::vector<std::string> wrap(const std::string& text, int width) const;

private:
    Display* m_display;
    // An XFontStruct*: Xlib's font record is an unnamed struct, which no header
    // can declare ahead of Xlib's own.
    void* m_font = nullptr;
    bool m_unicode = false;
    int m_ascent = 0;
    int m_descent = 0;
};

} // namespace corvala::render
