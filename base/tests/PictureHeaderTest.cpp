/*
 * Tests readPictureHeaderSize. It reports a picture's width and height from JPEG or PNG header
 * bytes as Known, leaves the file to the decoder as Unsure, or asks for NeedsMoreBytes when the
 * bytes end too early. Helpers build each file from segments and chunks, big- or little-endian as
 * the format needs, and each case changes one piece of a plain file. A single table test runs
 * every case and compares sizes only for Known.
 */
#include "base/PictureHeader.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

namespace corvala::base {
namespace {

// Headers are built here piece by piece, so each case shows the one thing that
// differs from a plain file.
using Bytes = std::string;

// The most significant byte comes first: 640 gives 0x02 0x80.
Bytes be16(unsigned v)
{
    return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
}

Bytes be32(std::uint32_t v)
{
    return be16(v >> 16) + be16(v & 0xFFFF);
}

// The least significant byte comes first, as in EXIF of little-endian order: 0x0112 gives 0x12
// 0x01.
Bytes le16(unsigned v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

Bytes le32(std::uint32_t v)
{
    return le16(v & 0xFFFF) + le16(v >> 16);
}

Bytes segment(unsigned marker, const Bytes& body)
{
    // A JPEG segment is 0xFF, the marker, then a length that counts its own two bytes and the body
    // but not the marker; a 65-byte body gets length 67.
    return Bytes("\xFF") + static_cast<char>(marker) + be16(static_cast<unsigned>(body.size()) + 2) + body;
}

const Bytes soi("\xFF\xD8", 2);
// One quantisation table in slot 0 with 8-bit values: a byte naming precision and slot, then 64
// entries.
const Bytes dqt = segment(0xDB, Bytes(1, '\0') + Bytes(64, '\1'));
// One DC table with one code of length 1.
const Bytes dht = segment(0xC4, Bytes(1, '\0') + "\x01" + Bytes(15, '\0') + Bytes(1, '\0'));

Bytes sofBody(int w, int h, int components = 3, int precision = 8, int sampling = 0x11)
{
    // The frame header body holds sample precision, height before width, and the component count.
    // Then comes each component's id counting from 1, its sampling byte and quantisation table 0.
    // So sof(640, 480) stores 480 first.
    Bytes body = Bytes(1, static_cast<char>(precision)) + be16(h) + be16(w) + static_cast<char>(components);
    for (int c = 1; c <= components; ++c) {
        body += Bytes{static_cast<char>(c), static_cast<char>(sampling), 0};
    }
    return body;
}

Bytes sof(int w, int h, int components = 3, unsigned marker = 0xC0)
{
    // 0xC0 is a baseline frame; the cases pass 0xC1, 0xC2, 0xC3 and 0xC9 for the other kinds.
    return segment(marker, sofBody(w, h, components));
}

Bytes sosBody(const Bytes& ids)
{
    // The scan header body holds the component count, then each id with table selector byte 0.
    // Three closing bytes give spectral range 0 to 63 and no successive approximation.
    Bytes body(1, static_cast<char>(ids.size()));
    for (char id : ids) {
        body += Bytes{id, 0};
    }
    return body + Bytes("\x00\x3F\x00", 3);
}

// Scans components 1, 2 and 3, the ids sof gives by default.
const Bytes sos = segment(0xDA, sosBody("\x01\x02\x03"));
// Bytes after the scan header; a file cut so that it loses only these still gets its size.
const Bytes scanData("\x12\x34\x56", 3);

// An "Exif" APP1 segment whose first IFD holds the given entries (12 bytes each).
Bytes exifWith(const Bytes& entries, int count, bool bigEndian = false)
{
    // The TIFF header is the byte order mark, the TIFF magic, and offset 8 to the first IFD. That
    // IFD starts right after these 8 bytes with its entry count. count is written as given, so it
    // may claim more entries than follow.
    const Bytes tiff =
        bigEndian ? Bytes("MM\0*", 4) + be32(8) + be16(count) : Bytes("II*\0", 4) + le32(8) + le16(count);
    // Four zero bytes after the entries end the IFD chain with no next IFD.
    return segment(0xE1, Bytes("Exif\0\0", 6) + tiff + entries + Bytes(4, '\0'));
}

Bytes orientationEntry(unsigned value, unsigned type = 3, std::uint32_t count = 1, bool bigEndian = false)
{
    // One IFD entry for tag 0x0112: the tag, the type (3 is SHORT), the value count, then the
    // value padded to the four-byte field.
    if (bigEndian) {
        return be16(0x0112) + be16(type) + be32(count) + be16(value) + be16(0);
    }
    return le16(0x0112) + le16(type) + le32(count) + le16(value) + le16(0);
}

Bytes exif(unsigned orientation, bool bigEndian = false)
{
    return exifWith(orientationEntry(orientation, 3, 1, bigEndian), 1, bigEndian);
}

Bytes jpeg(const Bytes& beforeFrame, const Bytes& frame = sof(640, 480), const Bytes& scan = sos)
{
    // The plain order is start marker, what the case adds, quantisation table, frame header,
    // Huffman table, scan header, then scan data.
    return soi + beforeFrame + dqt + frame + dht + scan + scanData;
}

Bytes chunk(const char* type, const Bytes& data)
{
    // The CRC covers type and data, not the length.
    const Bytes typed = Bytes(type, 4) + data;
    const auto crc = static_cast<std::uint32_t>(
        ::crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
    return be32(static_cast<std::uint32_t>(data.size())) + typed + be32(crc);
}

Bytes ihdr(std::uint32_t w, std::uint32_t h, int depth = 8, int colourType = 6, int interlace = 0)
{
    // Width, height, bit depth, colour type, compression and filter method 0, then interlace;
    // colour type 6 at depth 8 is RGBA.
    return chunk("IHDR", be32(w) + be32(h) + Bytes{static_cast<char>(depth), static_cast<char>(colourType), 0, 0} +
                             static_cast<char>(interlace));
}

const Bytes pngSignature("\x89PNG\r\n\x1A\n", 8);
// A data chunk holding a short zlib stream.
const Bytes idat = chunk("IDAT", Bytes("\x78\x9C\x03\x00", 4));

Bytes png(const Bytes& header, const Bytes& beforeData = {})
{
    // Signature, header chunk, any chunks the case adds, data, then end.
    return pngSignature + header + beforeData + idat + chunk("IEND", {});
}

Bytes withBadCrc(Bytes bytes)
{
    // Changing the last byte breaks the chunk's CRC and nothing else.
    bytes.back() = static_cast<char>(bytes.back() ^ 0x55);
    return bytes;
}

struct Case {
    const char* name;
    PictureFormat format;
    Bytes bytes;
    HeaderSizeStatus status;
    // Compared only when status is Known.
    int width = 0, height = 0;
};

constexpr auto Known = HeaderSizeStatus::Known;
constexpr auto Unsure = HeaderSizeStatus::Unsure;
constexpr auto NeedsMore = HeaderSizeStatus::NeedsMoreBytes;
constexpr auto Jpeg = PictureFormat::Jpeg;
constexpr auto Png = PictureFormat::Png;

// The cases are grouped: plain JPEGs, EXIF orientation, EXIF that readers read differently,
// damaged structure, cut-off files, then PNG and other formats. Each case differs from a plain
// file in one way.
TEST(PictureHeaderTest, PlainFilesAreSizedAndAllElseIsLeftToTheDecoder)
{
    // 640 by 480 with no metadata: the base that most JPEG cases change.
    const Bytes plain = jpeg({});
    // Orientations 5 to 8 swap width and height. Orientation 0 or 9, a long type, two values, a
    // repeated tag or a second EXIF block leave the size Unsure. 65500 is the largest side taken;
    // 65501 is not. "cut inside the frame header" keeps 2 + 69 + 7 bytes: the start marker, the
    // whole quantisation segment, then frame marker, length, precision and height, so width is
    // missing. "cut after the data chunk's header" keeps the 8 signature bytes, the 25-byte header
    // chunk and 8 bytes of data length and type.
    const Case cases[] = {
        // JPEG files as cameras and encoders write them
        {"baseline", Jpeg, plain, Known, 640, 480},
        {"progressive", Jpeg, jpeg({}, sof(640, 480, 3, 0xC2)), Known, 640, 480},
        {"extended sequential", Jpeg, jpeg({}, sof(640, 480, 3, 0xC1)), Known, 640, 480},
        {"grey", Jpeg, jpeg({}, sof(300, 200, 1), segment(0xDA, sosBody("\x01"))), Known, 300, 200},
        {"CMYK", Jpeg, jpeg({}, sof(300, 200, 4), segment(0xDA, sosBody("\x01\x02\x03\x04"))), Known, 300, 200},
        {"JFIF, comment, restart interval", Jpeg,
         jpeg(segment(0xE0, Bytes("JFIF\0\1\1\0\0\1\0\1\0\0", 14)) + segment(0xFE, "made here") +
              segment(0xDD, be16(4))),
         Known, 640, 480},
        {"fill bytes before a marker", Jpeg, soi + Bytes("\xFF\xFF", 2) + dqt + sof(640, 480) + dht + sos, Known, 640,
         480},
        {"tables after the frame header", Jpeg, soi + sof(64, 48) + dqt + dht + sos, Known, 64, 48},
        {"largest side", Jpeg, jpeg({}, sof(65500, 16)), Known, 65500, 16},
        // EXIF orientation: 5 to 8 turn by a quarter
        {"EXIF orientation 1", Jpeg, jpeg(exif(1)), Known, 640, 480},
        {"EXIF orientation 3", Jpeg, jpeg(exif(3)), Known, 640, 480},
        {"EXIF orientation 5", Jpeg, jpeg(exif(5)), Known, 480, 640},
        {"EXIF orientation 6", Jpeg, jpeg(exif(6)), Known, 480, 640},
        {"EXIF orientation 8, big-endian", Jpeg, jpeg(exif(8, true)), Known, 480, 640},
        {"EXIF orientation after the frame header", Jpeg, soi + dqt + sof(640, 480) + exif(6) + dht + sos, Known, 480,
         640},
        {"EXIF without orientation", Jpeg, jpeg(exifWith(le16(0x010F) + le16(2) + le32(4) + Bytes("Cam", 4), 1)), Known,
         640, 480},
        {"XMP beside EXIF", Jpeg, jpeg(exif(6) + segment(0xE1, Bytes("http://ns.adobe.com/xap/1.0/\0<x/>", 34))), Known,
         480, 640},
        // EXIF that readers read in their own ways
        {"EXIF orientation 0", Jpeg, jpeg(exif(0)), Unsure},
        {"EXIF orientation 9", Jpeg, jpeg(exif(9)), Unsure},
        {"EXIF orientation as a long", Jpeg, jpeg(exifWith(orientationEntry(6, 4), 1)), Unsure},
        {"EXIF orientation twice", Jpeg, jpeg(exifWith(orientationEntry(1) + orientationEntry(6), 2)), Unsure},
        {"EXIF orientation with two values", Jpeg, jpeg(exifWith(orientationEntry(6, 3, 2), 1)), Unsure},
        {"EXIF IFD longer than its block", Jpeg, jpeg(exifWith(orientationEntry(6), 40)), Unsure},
        {"two EXIF blocks", Jpeg, jpeg(exif(6) + exif(1)), Unsure},
        {"EXIF of unknown byte order", Jpeg, jpeg(segment(0xE1, Bytes("Exif\0\0XX*\0", 10) + le32(8))), Unsure},
        {"EXIF without its zero bytes", Jpeg, jpeg(segment(0xE1, Bytes("ExifII*\0", 8) + le32(8))), Unsure},
        // damaged or unusual JPEG structure
        {"stray byte between segments", Jpeg, soi + dqt + "x" + sof(640, 480) + dht + sos, Unsure},
        {"no start marker", Jpeg, plain.substr(2), Unsure},
        {"12-bit samples", Jpeg, jpeg({}, segment(0xC0, sofBody(64, 48, 3, 12))), Unsure},
        {"zero width", Jpeg, jpeg({}, sof(0, 48)), Unsure},
        {"wider than the decoder reads", Jpeg, jpeg({}, sof(65501, 16)), Unsure},
        {"two components", Jpeg, jpeg({}, sof(64, 48, 2), segment(0xDA, sosBody("\x01\x02"))), Unsure},
        {"sampling factor 5", Jpeg, jpeg({}, segment(0xC0, sofBody(64, 48, 3, 8, 0x51))), Unsure},
        {"frame header longer than its components", Jpeg, jpeg({}, segment(0xC0, sofBody(64, 48) + "xyz")), Unsure},
        {"two frame headers", Jpeg, jpeg({}, sof(64, 48) + sof(64, 48)), Unsure},
        {"lossless frame", Jpeg, jpeg({}, sof(64, 48, 3, 0xC3)), Unsure},
        {"arithmetic-coded frame", Jpeg, jpeg({}, sof(64, 48, 3, 0xC9)), Unsure},
        {"scan before the frame header", Jpeg, soi + dqt + dht + sos + sof(64, 48), Unsure},
        {"scan of an unknown component", Jpeg, jpeg({}, sof(64, 48), segment(0xDA, sosBody("\x01\x02\x07"))), Unsure},
        {"scan of the frame's components out of order", Jpeg,
         jpeg({}, sof(64, 48), segment(0xDA, sosBody("\x01\x03\x02"))), Unsure},
        {"progressive scan of the last component alone", Jpeg,
         jpeg({}, sof(64, 48, 3, 0xC2), segment(0xDA, sosBody("\x03"))), Known, 64, 48},
        {"scan naming a component twice", Jpeg, jpeg({}, sof(64, 48), segment(0xDA, sosBody("\x01\x01"))), Unsure},
        {"quantisation table slot 4", Jpeg, soi + segment(0xDB, Bytes(1, '\4') + Bytes(64, '\1')) + sof(64, 48) + sos,
         Unsure},
        {"short quantisation table", Jpeg, soi + segment(0xDB, Bytes(1, '\0') + Bytes(40, '\1')) + sof(64, 48) + sos,
         Unsure},
        {"Huffman table slot 4", Jpeg,
         soi + segment(0xC4, Bytes(1, '\4') + "\x01" + Bytes(16, '\0')) + sof(64, 48) + sos, Unsure},
        {"Huffman codes past the segment", Jpeg,
         soi + segment(0xC4, Bytes(1, '\0') + "\x09" + Bytes(15, '\0')) + sof(64, 48) + sos, Unsure},
        {"restart interval of odd length", Jpeg, jpeg(segment(0xDD, Bytes("\0\4\0", 3))), Unsure},
        {"restart marker in the header", Jpeg, jpeg(Bytes("\xFF\xD0", 2)), Unsure},
        {"end before the scan", Jpeg, soi + dqt + sof(64, 48) + Bytes("\xFF\xD9", 2), Unsure},
        {"reserved marker", Jpeg, jpeg(segment(0x02, "??")), Unsure},
        {"segment length below 2", Jpeg, soi + Bytes("\xFF\xFE\x00\x01", 4) + dqt + sof(64, 48) + sos, Unsure},
        // cut off: more bytes may settle it
        {"start marker only", Jpeg, soi, NeedsMore},
        {"cut inside the frame header", Jpeg, plain.substr(0, soi.size() + dqt.size() + 7), NeedsMore},
        {"cut inside the scan header", Jpeg, plain.substr(0, plain.size() - scanData.size() - 3), NeedsMore},
        {"cut after the scan header", Jpeg, plain.substr(0, plain.size() - scanData.size()), Known, 640, 480},
        {"cut inside the EXIF block", Jpeg, jpeg(exif(6)).substr(0, 20), NeedsMore},

        // PNG
        {"RGBA", Png, png(ihdr(300, 200)), Known, 300, 200},
        {"grey 1-bit, interlaced", Png, png(ihdr(300, 200, 1, 0, 1)), Known, 300, 200},
        {"RGB 16-bit", Png, png(ihdr(300, 200, 16, 2)), Known, 300, 200},
        {"palette", Png, png(ihdr(30, 20, 4, 3), chunk("PLTE", Bytes(48, '\7'))), Known, 30, 20},
        {"text and gamma before the data", Png,
         png(ihdr(30, 20), chunk("tEXt", Bytes("Title\0Sea", 9)) + chunk("gAMA", be32(45455))), Known, 30, 20},
        {"cut after the data chunk's header", Png, png(ihdr(30, 20)).substr(0, 33 + 8), Known, 30, 20},
        {"EXIF chunk", Png, png(ihdr(30, 20), chunk("eXIf", Bytes("MM\0*", 4) + be32(8))), Unsure},
        {"data chunk longer than the PNG library takes", Png, pngSignature + ihdr(30, 20) + be32(8000001) + "IDAT",
         Unsure},
        {"palette missing", Png, png(ihdr(30, 20, 8, 3)), Unsure},
        {"palette larger than the depth allows", Png, png(ihdr(30, 20, 1, 3), chunk("PLTE", Bytes(9, '\7'))), Unsure},
        {"palette in an RGB picture", Png, png(ihdr(30, 20, 8, 2), chunk("PLTE", Bytes(9, '\7'))), Unsure},
        {"header checksum wrong", Png, png(withBadCrc(ihdr(30, 20))), Unsure},
        {"text checksum wrong", Png, png(ihdr(30, 20), withBadCrc(chunk("tEXt", Bytes("a\0b", 3)))), Unsure},
        {"unknown critical chunk", Png, png(ihdr(30, 20), chunk("ABCD", "x")), Unsure},
        {"chunk name with a digit", Png, png(ihdr(30, 20), chunk("te1t", "x")), Unsure},
        {"zero height", Png, png(ihdr(30, 0)), Unsure},
        {"wider than 65535", Png, png(ihdr(65536, 20)), Unsure},
        {"RGB of 4 bits", Png, png(ihdr(30, 20, 4, 2)), Unsure},
        {"unknown colour type", Png, png(ihdr(30, 20, 8, 5)), Unsure},
        {"interlace method 2", Png, png(ihdr(30, 20, 8, 6, 2)), Unsure},
        {"header not first", Png, pngSignature + chunk("tEXt", "a") + ihdr(30, 20) + idat, Unsure},
        {"end before the data", Png, pngSignature + ihdr(30, 20) + chunk("IEND", {}), Unsure},
        {"chunk longer than a PNG allows", Png, pngSignature + ihdr(30, 20) + be32(0x80000000u) + "tEXt", Unsure},
        {"signature only", Png, pngSignature, NeedsMore},
        {"cut inside the header", Png, png(ihdr(30, 20)).substr(0, 20), NeedsMore},
        {"cut inside a text chunk", Png, png(ihdr(30, 20), chunk("tEXt", Bytes(100, 'a'))).substr(0, 60), NeedsMore},

        // other formats are always the decoder's
        {"GIF", PictureFormat::Gif, Bytes("GIF89a\x04\x00\x03\x00", 10), Unsure},
        {"JPEG bytes said to be a PNG", Png, plain, Unsure},
        {"empty", Jpeg, {}, Unsure},
    };
    // A progressive scan may name one component, so the last component alone is Known, while a
    // baseline scan out of frame order is Unsure. A PNG data chunk of length 8000001, or any chunk
    // length of 0x80000000, gives Unsure before any data is needed.
    for (const Case& c : cases) {
        const HeaderSize size =
            readPictureHeaderSize(c.format, reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(size.status, c.status) << c.name;
        // For other statuses the test reads no size.
        if (c.status == Known) {
            EXPECT_EQ(size.width, c.width) << c.name;
            EXPECT_EQ(size.height, c.height) << c.name;
        }
    }
    // A null pointer with a nonzero size must give Unsure rather than crash.
    EXPECT_EQ(readPictureHeaderSize(Jpeg, nullptr, 100).status, Unsure);
}

} // namespace
} // namespace corvala::base
