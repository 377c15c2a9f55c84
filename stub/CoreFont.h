#pragma once

#include "engine/render/X11Types.h"

#include <string>
#include <vector>

namespace corvala::stub {

// A font of the X server's own (a core font), as the player's text screens use:
// no font library and no font files on the client, so the installer runs wherever
// the player runs. The first of a few common fonts the server has is taken; every
// server has "fixed". Text is UTF-8: a font with a Unicode encoding draws it all,
// a Latin-1 font draws what Latin-1 has and "?" for the rest.
class CoreFont {
public:
    explicit CoreFont(Display* display);
    ~CoreFont();
    CoreFont(const CoreFont&) = delete;
    CoreFont& operator=(const CoreFont&) = delete;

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

} // namespace corvala::stub
