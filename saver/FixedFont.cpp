#include "saver/FixedFont.h"

#include "base/Utf8Characters.h"

namespace corvala::saver {

namespace {

#include "FixedFontGlyphs.inc"

// The font's own default glyph (misc-fixed's DEFAULT_CHAR), drawn for a code the
// font lacks, as the X server does.
constexpr std::uint8_t defaultGlyph = 0;

} // namespace

const int FixedFont::glyphWidth = fixedGlyphWidth;
const int FixedFont::ascent = fixedGlyphAscent;
const int FixedFont::height = fixedGlyphHeight;

std::vector<std::uint8_t> FixedFont::glyphsOf(const std::string& text)
{
    std::vector<std::uint8_t> glyphs;
    for (const std::uint32_t code : base::utf8Characters(text)) {
        const std::uint8_t latin1 = code > 0xFF ? '?' : static_cast<std::uint8_t>(code);
        glyphs.push_back(fixedGlyphPresent[latin1] ? latin1 : defaultGlyph);
    }
    return glyphs;
}

int FixedFont::width(const std::string& text)
{
    return static_cast<int>(glyphsOf(text).size()) * glyphWidth;
}

const std::uint8_t* FixedFont::rowsOf(std::uint8_t glyph)
{
    return fixedGlyphRows[glyph];
}

} // namespace corvala::saver
