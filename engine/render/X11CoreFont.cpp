/*
 * Loads the first server-side core font from a short preference list and measures, draws and
 * word-wraps UTF-8 text with it. Each call converts the text into the font's encoding: two-byte
 * characters when the font spans more than one glyph row, otherwise single Latin-1 bytes. wrap
 * measures with width itself, so its breaks match what draw renders.
 */
#include "engine/render/X11CoreFont.h"

#include "base/Utf8Characters.h"

#include <X11/Xlib.h>

#include <cstdint>

namespace corvala::render {

namespace {

// Proportional fonts of the usual font packages first; the Unicode "fixed" of
// xfonts-base next; the server's built-in "fixed" last, which is always there.
constexpr const char* FontNames[] = {
    "-*-helvetica-medium-r-normal--12-*-*-*-p-*-iso10646-1",
    "-*-helvetica-medium-r-normal--12-*-*-*-p-*-iso8859-1",
    "-misc-fixed-medium-r-semicondensed--13-*-*-*-c-*-iso10646-1",
    "fixed",
};

XFontStruct* fontOf(void* font)
{
    return static_cast<XFontStruct*>(font);
}

std::vector<XChar2b> wideText(const std::string& text)
{
    std::vector<XChar2b> out;
    for (const std::uint32_t code : base::utf8Characters(text)) {
        // Characters beyond 16 bits cannot fit an XChar2b and show as '?'; U+00E9 becomes byte1
        // 0x00 and byte2 0xE9.
        const std::uint32_t shown = code > 0xFFFF ? '?' : code;
        out.push_back({static_cast<unsigned char>(shown >> 8), static_cast<unsigned char>(shown & 0xFF)});
    }
    return out;
}

std::string latin1Text(const std::string& text)
{
    std::string out;
    for (const std::uint32_t code : base::utf8Characters(text)) {
        // Code points above 0xFF have no Latin-1 byte: U+00E9 stays 0xE9, while U+20AC becomes
        // '?'.
        out += code > 0xFF ? '?' : static_cast<char>(code);
    }
    return out;
}

} // namespace

X11CoreFont::X11CoreFont(Display* display) : m_display(display)
{
    // The loop stops at the first font the server has; if none loads, m_font stays null and width
    // and draw do nothing.
    for (const char* name : FontNames) {
        if (XFontStruct* font = XLoadQueryFont(m_display, name)) {
            m_font = font;
            // A font with more than one glyph row (max_byte1 > 0) is indexed by two-byte
            // characters; a single-row font takes plain bytes.
            m_unicode = font->max_byte1 > 0;
            m_ascent = font->ascent;
            m_descent = font->descent;
            return;
        }
    }
}

X11CoreFont::~X11CoreFont()
{
    if (m_font != nullptr) {
        XFreeFont(m_display, fontOf(m_font));
    }
}

int X11CoreFont::width(const std::string& text) const
{
    XFontStruct* font = fontOf(m_font);
    if (font == nullptr) {
        return 0;
    }
    if (m_unicode) {
        const std::vector<XChar2b> wide = wideText(text);
        return XTextWidth16(font, wide.data(), static_cast<int>(wide.size()));
    }
    const std::string narrow = latin1Text(text);
    return XTextWidth(font, narrow.c_str(), static_cast<int>(narrow.size()));
}

void X11CoreFont::draw(unsigned long drawable, GC gc, int x, int y, const std::string& text) const
{
    XFontStruct* font = fontOf(m_font);
    if (font == nullptr) {
        return;
    }
    // The font is set on the GC at every draw, so a GC shared with other drawing still draws in
    // this font.
    XSetFont(m_display, gc, font->fid);
    if (m_unicode) {
        const std::vector<XChar2b> wide = wideText(text);
        XDrawString16(m_display, drawable, gc, x, y, wide.data(), static_cast<int>(wide.size()));
        return;
    }
    const std::string narrow = latin1Text(text);
    XDrawString(m_display, drawable, gc, x, y, narrow.c_str(), static_cast<int>(narrow.size()));
}

std::vector<std::string> X11CoreFont::wrap(const std::string& text, int width) const
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        // Words are split on single spaces, so two spaces in a row give an empty word, which
        // rejoins as an extra space.
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string word = text.substr(start, end - start);
        start = end + 1;
        const std::string joined = line.empty() ? word : line + " " + word;
        // A fitting word extends the current line; a word that does not fit flushes the line
        // first.
        if (this->width(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        // A word wider than the line is cut between characters (never inside one).
        while (this->width(word) > width) {
            // Cut after the last slash that fits, so a path breaks between its
            // folders; at least one character goes on each line.
            std::size_t cut = 0;
            std::size_t afterSlash = 0;
            while (cut < word.size()) {
                std::size_t after = cut + 1;
                // Walks one UTF-8 character at a time: continuation bytes (10xxxxxx) are stepped
                // over so that a cut never splits a character.
                while (after < word.size() && (static_cast<unsigned char>(word[after]) & 0xC0) == 0x80) {
                    ++after;
                }
                // The test cut > 0 lets the first character through even when it alone is wider
                // than the line, so each pass shortens the word.
                if (cut > 0 && this->width(word.substr(0, after)) > width) {
                    break;
                }
                cut = after;
                if (word[cut - 1] == '/') {
                    afterSlash = cut;
                }
            }
            // With room for 10 characters, /usr/local/share/x becomes /usr/, then local/, then
            // share/x. When the whole rest of the word fits, the slash rule does not apply.
            if (afterSlash > 0 && cut < word.size()) {
                cut = afterSlash;
            }
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        // What remains of the word fits and starts the next line, which following words may join.
        line = word;
    }
    // Empty text still yields one empty line, so the result is never empty.
    if (!line.empty() || lines.empty()) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace corvala::render
