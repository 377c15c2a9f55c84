/*
 * Builds the bad inputs that render tests expect to give no image, each made from a small valid
 * JPEG or PNG from the test support helpers. jpegDeclaring and pngDeclaring keep the picture data
 * but rewrite the size the header declares, the PNG with its header checksum recomputed.
 * makeBadPictures adds empty bytes, plain text, files cut in half and a three-byte JPEG start, and
 * returns them under names that tests print when a case fails.
 */
#include "engine/render/tests/BadPictures.h"

#include "engine/render/tests/RenderTestSupport.h"

#include <zlib.h>

#include <stdexcept>

namespace corvala::render::testing {

std::vector<std::uint8_t> jpegDeclaring(int w, int h)
{
    std::vector<std::uint8_t> jpeg = solidJpeg(16, 16, {200, 10, 10});
    // Starts past the two-byte start marker and stops while i + 8 is still inside the buffer, so
    // all four size bytes written below exist; the first 0xFF 0xC0 pair found is taken as the
    // frame header.
    for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) { // start of frame: length, precision, height, width
            // Height comes before width, each as two bytes, high byte first: 60000 is written as
            // 0xEA then 0x60.
            jpeg[i + 5] = static_cast<std::uint8_t>(h >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(h);
            jpeg[i + 7] = static_cast<std::uint8_t>(w >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(w);
            return jpeg;
        }
    }
    throw std::runtime_error("no frame header in the test JPEG");
}

std::vector<std::uint8_t> pngDeclaring(int w, int h)
{
    std::vector<std::uint8_t> png = solidPng(16, 16, {10, 200, 10, 255});
    // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4), ...; CRC after 13 data bytes.
    const std::uint32_t values[2] = {static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)};
    for (int k = 0; k < 2; ++k) {
        for (int b = 0; b < 4; ++b) {
            png[16 + k * 4 + b] = static_cast<std::uint8_t>(values[k] >> (24 - 8 * b));
        }
    }
    // The checksum covers the chunk type and its 13 data bytes, 17 bytes from offset 12, and is
    // stored right after them at offset 29.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), png.data() + 12, 17);
    for (int b = 0; b < 4; ++b) {
        png[29 + b] = static_cast<std::uint8_t>(crc >> (24 - 8 * b));
    }
    return png;
}

std::vector<BadPicture> makeBadPictures()
{
    const std::vector<std::uint8_t> jpeg = makeJpeg(200, 150, [](int x, int y) {
        return Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90};
    });
    const std::vector<std::uint8_t> png = makePng(200, 150, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90, 255};
    });
    const std::string text = "just some words, not a picture\n";
    return {
        {"zero bytes", {}},
        {"not an image", std::vector<std::uint8_t>(text.begin(), text.end())},
        {"jpeg truncated", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2))},
        {"png truncated", std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"jpeg signature only", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 3)},
        {"jpeg bomb 60000 x 60000", jpegDeclaring(60000, 60000)},
        {"png bomb 60000 x 60000", pngDeclaring(60000, 60000)},
    };
}

} // namespace corvala::render::testing
