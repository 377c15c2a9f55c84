#!/usr/bin/env python3
"""Usage: make-fixed-font.py FONT.bdf OUT.inc
Writes the glyphs of a fixed-width bitmap font of at most 8 pixels a row, in
BDF, as the C++ table the player's built-in font (saver/FixedFont.cpp) reads:
one cell of FONT_ASCENT + FONT_DESCENT rows per code 0..255, a byte a row, its
top bit the leftmost pixel, and whether the font has that code. The player is
built from X's own misc-fixed 6x13 (xfonts-base), whose glyphs are public
domain, so that its text on a Wayland surface looks as it does on X."""
import sys

source, target = sys.argv[1], sys.argv[2]
properties, glyphs, glyph, bitmap = {}, {}, None, None
for line in open(source, encoding="latin-1"):
    words = line.split()
    if not words:
        continue
    key = words[0]
    if bitmap is not None and key != "ENDCHAR":
        bitmap.append(int(key, 16))
    elif key in ("FONT_ASCENT", "FONT_DESCENT"):
        properties[key] = int(words[1])
    elif key in ("FONT", "COPYRIGHT"):
        properties[key] = line.split(None, 1)[1].strip()
    elif key == "STARTCHAR":
        glyph = {}
    elif key == "ENCODING":
        glyph["code"] = int(words[1])
    elif key == "DWIDTH":
        glyph["advance"] = int(words[1])
    elif key == "BBX":
        glyph["box"] = tuple(int(w) for w in words[1:5])
    elif key == "BITMAP":
        bitmap = []
    elif key == "ENDCHAR":
        glyph["rows"], bitmap = bitmap, None
        if 0 <= glyph["code"] <= 255:
            glyphs[glyph["code"]] = glyph

ascent, descent = properties["FONT_ASCENT"], properties["FONT_DESCENT"]
advances = {g["advance"] for g in glyphs.values()}
if len(advances) != 1 or max(advances) > 8:
    sys.exit(f"{source}: not one fixed width of at most 8 pixels: {sorted(advances)}")
width = advances.pop()

cells = []
for code in range(256):
    cell = [0] * (ascent + descent)
    glyph = glyphs.get(code)
    if glyph:
        w, h, x, y = glyph["box"]
        # A BDF row is padded to whole bytes; its first byte holds the leftmost
        # pixels, which move right by the glyph's left offset.
        bytes_per_row = (w + 7) // 8
        for i, row in enumerate(glyph["rows"]):
            first = row >> (8 * (bytes_per_row - 1))
            at = ascent - (y + h) + i  # the row's place below the cell's top
            if 0 <= at < len(cell) and x >= 0:
                cell[at] = (first >> x) & 0xFF
    cells.append(cell)

with open(target, "w") as out:
    out.write(f"// Made by saver/make-fixed-font.py from {properties['FONT']}\n")
    out.write(f"// {properties.get('COPYRIGHT', '')}\n")
    out.write(f"constexpr int fixedGlyphWidth = {width};\n")
    out.write(f"constexpr int fixedGlyphAscent = {ascent};\n")
    out.write(f"constexpr int fixedGlyphHeight = {ascent + descent};\n")
    out.write(f"constexpr std::uint8_t fixedGlyphRows[256][{ascent + descent}] = {{\n")
    for cell in cells:
        out.write("    {" + ", ".join(f"0x{b:02x}" for b in cell) + "},\n")
    out.write("};\n")
    out.write("constexpr bool fixedGlyphPresent[256] = {\n")
    for start in range(0, 256, 32):
        out.write("    " + ", ".join("true" if c in glyphs else "false" for c in range(start, start + 32)) + ",\n")
    out.write("};\n")
