/*
 * Walks a JPEG's marker segments to the first APP1 segment that starts with the Exif header, then
 * reads the orientation tag from the TIFF structure inside it through TiffReader's bounded,
 * byte-order-aware reads. Malformed, truncated or absent data ends the search with 1.
 */
#include "engine/render/ExifOrientation.h"

#include <cstring>

namespace corvala::render {

namespace {

// Reads within one segment only; every offset is checked against its end.
class TiffReader {
public:
    TiffReader(const std::uint8_t* data, std::size_t size, bool bigEndian)
        : m_data(data), m_size(size), m_bigEndian(bigEndian)
    {
    }
    bool read16(std::size_t offset, unsigned& value) const
    {
        // Subtracting instead of adding keeps a huge offset taken from the file from overflowing.
        if (offset > m_size || m_size - offset < 2) {
            return false;
        }
        const std::uint8_t* p = m_data + offset;
        value = m_bigEndian ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
        return true;
    }
    bool read32(std::size_t offset, std::uint32_t& value) const
    {
        if (offset > m_size || m_size - offset < 4) {
            return false;
        }
        const std::uint8_t* p = m_data + offset;
        value = m_bigEndian ? (std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3])
                            : (std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0]);
        return true;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    bool m_bigEndian;
};

int orientationFromTiff(const std::uint8_t* tiff, std::size_t size)
{
    if (size < 8) {
        return 1;
    }
    bool bigEndian = false;
    if (tiff[0] == 'M' && tiff[1] == 'M') {
        bigEndian = true;
    } else if (!(tiff[0] == 'I' && tiff[1] == 'I')) {
        return 1;
    }
    const TiffReader reader(tiff, size, bigEndian);
    unsigned magic = 0, entries = 0;
    std::uint32_t ifd = 0;
    // Bytes 2-3 must read 42 in the chosen byte order; bytes 4-7 hold the first IFD's offset from
    // the TIFF start, and the two bytes there count its entries.
    if (!reader.read16(2, magic) || magic != 42 || !reader.read32(4, ifd) || !reader.read16(ifd, entries)) {
        return 1;
    }
    for (unsigned i = 0; i < entries; ++i) {
        // Entries are 12 bytes each after the count, with a short value stored inline at +8: for
        // ifd 8, entry 1 starts at 8 + 2 + 12 = 22.
        const std::size_t entry = std::size_t{ifd} + 2 + std::size_t{i} * 12;
        unsigned tag = 0, type = 0, value = 0;
        if (!reader.read16(entry, tag) || !reader.read16(entry + 2, type)) {
            return 1;
        }
        if (tag == 0x0112) {
            // Only a SHORT (type 3) value from 1 to 8 is taken; a tag of another type gives 1
            // without looking further.
            if (type != 3 || !reader.read16(entry + 8, value) || value < 1 || value > 8) {
                return 1;
            }
            return static_cast<int>(value);
        }
    }
    return 1;
}

} // namespace

int readJpegExifOrientation(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr || size < 4 || data[0] != 0xFF || data[1] != 0xD8) {
        return 1;
    }
    std::size_t pos = 2;
    while (pos + 4 <= size) {
        if (data[pos] != 0xFF) {
            return 1;
        }
        const std::uint8_t marker = data[pos + 1];
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) { // image data or end: no more headers
            return 1;
        }
        // The big-endian length counts its own two bytes; comparing it with size - pos - 2 keeps
        // the segment inside the buffer without overflow.
        const std::size_t length = std::size_t{data[pos + 2]} << 8 | data[pos + 3];
        if (length < 2 || length > size - pos - 2) {
            return 1;
        }
        const std::uint8_t* segment = data + pos + 4;
        const std::size_t segmentSize = length - 2;
        if (marker == 0xE1 && segmentSize >= 6 && std::memcmp(segment, "Exif\0\0", 6) == 0) {
            return orientationFromTiff(segment + 6, segmentSize - 6);
        }
        pos += 2 + length;
    }
    return 1;
}

} // namespace corvala::render
