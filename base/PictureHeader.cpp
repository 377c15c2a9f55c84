#include "base/PictureHeader.h"

#include <array>
#include <cstring>

// Why a strict subset: the full decoders (libjpeg-turbo and libpng behind
// libvips) refuse some files while reading their headers (a broken table, an
// unsupported precision, a bad checksum) and turn others by EXIF tags in ways
// that depend on the library's reading of damaged EXIF. Rather than copying
// every such rule, anything this reader does not recognise as plainly
// well-formed is left to them, and every offset is checked against the end of
// the bytes given before it is read.

namespace corvala::base {

namespace {

constexpr HeaderSize unsure()
{
    return HeaderSize{HeaderSizeStatus::Unsure, 0, 0};
}

constexpr HeaderSize needsMoreBytes()
{
    return HeaderSize{HeaderSizeStatus::NeedsMoreBytes, 0, 0};
}

std::uint32_t bigEndian16(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} << 8 | p[1];
}

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// ---- JPEG ----

// Largest side the JPEG library reads.
constexpr std::uint32_t maxJpegSide = 65500;

// What the frame header says the scans may refer to.
struct JpegFrame {
    bool seen = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::array<std::uint8_t, 4> componentIds{};
    std::size_t components = 0;
};

// Reads within one TIFF block only.
class TiffBlock {
public:
    TiffBlock(const std::uint8_t* data, std::size_t size, bool bigEndian)
        : m_data(data), m_size(size), m_bigEndian(bigEndian)
    {
    }
    bool has(std::size_t offset, std::size_t count) const { return offset <= m_size && count <= m_size - offset; }
    std::uint32_t read16(std::size_t offset) const
    {
        const std::uint8_t* p = m_data + offset;
        return m_bigEndian ? bigEndian16(p) : (std::uint32_t{p[1]} << 8 | p[0]);
    }
    std::uint32_t read32(std::size_t offset) const
    {
        const std::uint8_t* p = m_data + offset;
        return m_bigEndian ? bigEndian32(p)
                           : (std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0]);
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    bool m_bigEndian;
};

// The orientation tag of the first IFD of an "Exif" segment's TIFF block: 1 to
// 8, 1 when there is none; 0 when the block is anything but plainly well-formed
// (a truncated IFD, a second orientation tag, another type or count, a value
// out of range), which EXIF readers treat in their own ways.
int exifOrientation(const std::uint8_t* tiff, std::size_t size)
{
    if (size < 8 || !((tiff[0] == 'I' && tiff[1] == 'I') || (tiff[0] == 'M' && tiff[1] == 'M'))) {
        return 0;
    }
    const TiffBlock block(tiff, size, tiff[0] == 'M');
    if (block.read16(2) != 42) {
        return 0;
    }
    const std::size_t ifd = block.read32(4);
    if (!block.has(ifd, 2)) {
        return 0;
    }
    const std::size_t entries = block.read16(ifd);
    if (!block.has(ifd + 2, entries * 12)) {
        return 0;
    }
    int orientation = 1;
    bool found = false;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t entry = ifd + 2 + i * 12;
        if (block.read16(entry) != 0x0112) {
            continue;
        }
        const std::uint32_t value = block.read16(entry + 8);
        const bool plainShort = block.read16(entry + 2) == 3 && block.read32(entry + 4) == 1;
        if (found || !plainShort || value < 1 || value > 8) {
            return 0;
        }
        orientation = static_cast<int>(value);
        found = true;
    }
    return orientation;
}

// Quantisation tables: whole 8- or 16-bit tables for slots 0 to 3, nothing left over.
bool isPlainDqt(const std::uint8_t* p, std::size_t size)
{
    std::size_t pos = 0;
    while (pos < size) {
        const std::uint8_t precision = p[pos] >> 4;
        const std::uint8_t slot = p[pos] & 0x0F;
        const std::size_t tableBytes = precision == 0 ? 64 : 128;
        if (precision > 1 || slot > 3 || size - pos - 1 < tableBytes) {
            return false;
        }
        pos += 1 + tableBytes;
    }
    return size > 0;
}

// Huffman tables: class 0 or 1, slots 0 to 3, at most 256 codes, nothing left over.
bool isPlainDht(const std::uint8_t* p, std::size_t size)
{
    std::size_t pos = 0;
    while (pos < size) {
        if (size - pos < 17) {
            return false;
        }
        const std::uint8_t index = p[pos];
        std::size_t codes = 0;
        for (std::size_t i = 1; i <= 16; ++i) {
            codes += p[pos + i];
        }
        if ((index & 0xEC) != 0 || codes > 256 || size - pos - 17 < codes) {
            return false;
        }
        pos += 17 + codes;
    }
    return size > 0;
}

// An 8-bit frame of 1, 3 or 4 components with sampling factors 1 to 4 and
// tables 0 to 3, each component named once.
bool readFrame(const std::uint8_t* p, std::size_t size, JpegFrame& frame)
{
    if (size < 6 || p[0] != 8) {
        return false;
    }
    frame.height = bigEndian16(p + 1);
    frame.width = bigEndian16(p + 3);
    frame.components = p[5];
    if (frame.width == 0 || frame.height == 0 || frame.width > maxJpegSide || frame.height > maxJpegSide ||
        !(frame.components == 1 || frame.components == 3 || frame.components == 4) ||
        size != 6 + 3 * frame.components) {
        return false;
    }
    for (std::size_t c = 0; c < frame.components; ++c) {
        const std::uint8_t* component = p + 6 + 3 * c;
        const int h = component[1] >> 4, v = component[1] & 0x0F;
        if (h < 1 || h > 4 || v < 1 || v > 4 || component[2] > 3) {
            return false;
        }
        for (std::size_t earlier = 0; earlier < c; ++earlier) {
            if (frame.componentIds[earlier] == component[0]) {
                return false;
            }
        }
        frame.componentIds[c] = component[0];
    }
    frame.seen = true;
    return true;
}

// A scan of 1 to 4 of the frame's components in the frame's order, with tables
// 0 to 3. The JPEG library refuses some scans that name components out of
// order.
bool isPlainScan(const std::uint8_t* p, std::size_t size, const JpegFrame& frame)
{
    if (size < 1) {
        return false;
    }
    const std::size_t count = p[0];
    if (count < 1 || count > frame.components || size != 4 + 2 * count) {
        return false;
    }
    std::size_t next = 0; // the first frame component the scan may still name
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t id = p[1 + 2 * i];
        const std::uint8_t tables = p[2 + 2 * i];
        std::size_t c = next;
        while (c < frame.components && frame.componentIds[c] != id) {
            ++c;
        }
        if (c == frame.components || (tables & 0xCC) != 0) {
            return false;
        }
        next = c + 1;
    }
    return true;
}

// Walks the markers from the start of the file to the first scan, where the
// header ends. Only marker segments that follow one another directly are
// accepted (fill bytes aside): stray bytes between them are a damaged file.
HeaderSize readJpeg(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) {
        return unsure();
    }
    JpegFrame frame;
    int orientation = 1;
    bool sawExif = false;
    std::size_t pos = 2;
    for (;;) {
        if (pos >= size) {
            return needsMoreBytes();
        }
        if (data[pos] != 0xFF) {
            return unsure();
        }
        while (pos < size && data[pos] == 0xFF) {
            ++pos;
        }
        if (pos >= size) {
            return needsMoreBytes();
        }
        const std::uint8_t marker = data[pos];
        // Markers without a length: restarts, a second start, an early end.
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {
            return unsure();
        }
        if (size - pos < 3) {
            return needsMoreBytes();
        }
        const std::size_t length = bigEndian16(data + pos + 1);
        if (length < 2) {
            return unsure();
        }
        if (length > size - pos - 1) {
            return needsMoreBytes();
        }
        const std::uint8_t* body = data + pos + 3;
        const std::size_t bodySize = length - 2;
        const bool isExif = marker == 0xE1 && bodySize >= 4 && std::memcmp(body, "Exif", 4) == 0;
        if (isExif) {
            // A second EXIF block would leave the orientation to whichever one
            // a reader prefers.
            if (sawExif || bodySize < 6 || std::memcmp(body + 4, "\0\0", 2) != 0) {
                return unsure();
            }
            orientation = exifOrientation(body + 6, bodySize - 6);
            if (orientation == 0) {
                return unsure();
            }
            sawExif = true;
        } else if ((marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE) {
            // Other application data and comments have no bearing on the size.
        } else if (marker == 0xDB) {
            if (!isPlainDqt(body, bodySize)) {
                return unsure();
            }
        } else if (marker == 0xC4) {
            if (!isPlainDht(body, bodySize)) {
                return unsure();
            }
        } else if (marker == 0xDD) {
            if (bodySize != 2) {
                return unsure();
            }
        } else if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            if (frame.seen || !readFrame(body, bodySize, frame)) {
                return unsure();
            }
        } else if (marker == 0xDA) {
            if (!frame.seen || !isPlainScan(body, bodySize, frame)) {
                return unsure();
            }
            const bool swap = orientation >= 5;
            return HeaderSize{HeaderSizeStatus::Known, static_cast<int>(swap ? frame.height : frame.width),
                              static_cast<int>(swap ? frame.width : frame.height)};
        } else {
            // Lossless, hierarchical and arithmetic-coded frames, arithmetic
            // conditioning, reserved markers.
            return unsure();
        }
        pos += 1 + length;
    }
}

// ---- PNG ----

std::uint32_t crc32(const std::uint8_t* p, std::size_t size)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

// The PNG library's limit on any chunk it reads.
constexpr std::size_t maxPlainChunkBytes = 8000000;

bool isLetter(std::uint8_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isValidDepth(std::uint8_t colourType, std::uint8_t depth)
{
    switch (colourType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

// The chunks up to the first image data: the header first, a palette where the
// colour type needs one, ancillary chunks, each with its checksum right. An EXIF
// chunk could turn the picture, which is left to the decoder's reading of it.
HeaderSize readPng(const std::uint8_t* data, std::size_t size)
{
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(data, signature, 8) != 0) {
        return unsure();
    }
    if (size < 33) {
        return needsMoreBytes();
    }
    const std::uint8_t* ihdr = data + 16;
    if (bigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0 ||
        crc32(data + 12, 17) != bigEndian32(data + 29)) {
        return unsure();
    }
    const std::uint32_t width = bigEndian32(ihdr);
    const std::uint32_t height = bigEndian32(ihdr + 4);
    const std::uint8_t depth = ihdr[8], colourType = ihdr[9];
    if (width == 0 || height == 0 || width > 65535 || height > 65535 || !isValidDepth(colourType, depth) ||
        ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] > 1) {
        return unsure();
    }
    bool sawPalette = false;
    std::size_t pos = 33;
    for (;;) {
        if (size - pos < 8) {
            return needsMoreBytes();
        }
        const std::size_t length = bigEndian32(data + pos);
        const std::uint8_t* type = data + pos + 4;
        if (length > 0x7FFFFFFF || !isLetter(type[0]) || !isLetter(type[1]) || !isLetter(type[2]) ||
            !isLetter(type[3])) {
            return unsure();
        }
        if (std::memcmp(type, "IDAT", 4) == 0) {
            // The PNG library refuses a data chunk longer than what the picture
            // could need, by a rule of its own, but never one within its limit
            // for any chunk.
            if ((colourType == 3 && !sawPalette) || length > maxPlainChunkBytes) {
                return unsure();
            }
            return HeaderSize{HeaderSizeStatus::Known, static_cast<int>(width), static_cast<int>(height)};
        }
        if (size - pos - 8 < length + 4) {
            return needsMoreBytes();
        }
        if (crc32(type, 4 + length) != bigEndian32(type + 4 + length)) {
            return unsure();
        }
        const bool critical = type[0] >= 'A' && type[0] <= 'Z';
        if (std::memcmp(type, "PLTE", 4) == 0) {
            const std::size_t entries = length / 3;
            if (sawPalette || colourType != 3 || length % 3 != 0 || entries == 0 || entries > (1u << depth)) {
                return unsure();
            }
            sawPalette = true;
        } else if (critical || std::memcmp(type, "eXIf", 4) == 0) {
            return unsure();
        }
        pos += 12 + length;
    }
}

} // namespace

HeaderSize readPictureHeaderSize(PictureFormat format, const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr) {
        return unsure();
    }
    switch (format) {
    case PictureFormat::Jpeg:
        return readJpeg(data, size);
    case PictureFormat::Png:
        return readPng(data, size);
    default:
        return unsure();
    }
}

} // namespace corvala::base
