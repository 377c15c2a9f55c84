#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvala::saver {

// X's "fixed" font (misc-fixed, 6 x 13 pixels, Latin-1) built into the program,
// for text screens on a surface no X server draws (a Wayland compositor's): the
// same glyphs an X server draws the text screens with, and no font library or
// font file needed on the machine. The glyphs are made at build time from
// xfonts-base (make-fixed-font.py).
class FixedFont {
public:
    static const int glyphWidth;
    static const int ascent;
    static const int height;

    // The glyphs that show UTF-8 text, one a character: as a Latin-1 font of an X
    // server shows it, "?" for a character beyond Latin-1 and the font's default
    // glyph for a code it has none for.
    static std::vector<std::uint8_t> glyphsOf(const std::string& text);
    static int width(const std::string& text);
    // A glyph's rows from the top of its cell, a byte each, the top bit leftmost.
    static const std::uint8_t* rowsOf(std::uint8_t glyph);
};

} // namespace corvala::saver
