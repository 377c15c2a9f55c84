#!/usr/bin/env python3
"""Usage: png-colours.py PICTURE.png AT_LEAST
Whether a screenshot (8-bit RGB or RGBA PNG, as corvala-grab writes them) holds
at least that many colours: a flat screen has one, a text screen a few, a
photograph or a test pattern drawn scaled many. Exits 1 when it holds fewer."""
import struct
import sys
import zlib


def rows(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("only 8-bit RGB or RGBA without interlace")
    size = 3 if colour == 2 else 4
    raw, stride, previous = zlib.decompress(idat), width * size, bytearray(width * size)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - size] if x >= size else 0
            up, corner = previous[x], previous[x - size] if x >= size else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        yield [bytes(line[i:i + 3]) for i in range(0, stride, size)]


wanted = int(sys.argv[2])
colours = set()
for row in rows(sys.argv[1]):
    colours.update(row)
    if len(colours) >= wanted:
        print(f"at least {wanted} colours")
        sys.exit(0)
print(f"only {len(colours)} colours")
sys.exit(1)
