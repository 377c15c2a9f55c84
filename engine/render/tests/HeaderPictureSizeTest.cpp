/*
 * Holds readVipsPictureSize and readHeaderPictureSize to a reference taken from libvips opening
 * each file. The cases are JPEG and PNG files made by libvips saves, hand-spliced PNG chunks and
 * JPEG segments, EXIF orientations in both byte orders, and the shared bad pictures.
 * readVipsPictureSize must succeed exactly where the reference does and give the same upright
 * size. readHeaderPictureSize must succeed exactly where a case says libvips is spared. be32,
 * pngChunk, withPngChunk, withJpegSegment and exifTiff build the spliced bytes.
 */
#include "engine/render/full/HeaderPictureSize.h"
#include "engine/render/PictureLimits.h"
#include "engine/render/full/GdiPlusEnv.h"
#include "engine/render/full/VipsFileSource.h"
#include "engine/render/full/VipsPicture.h"
#include "engine/render/tests/BadPictures.h"
#include "engine/render/tests/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <vips/vips.h>

#include <zlib.h>

#include <cstring>
#include <functional>

namespace corvala::render {
namespace {

using namespace testing;
using Bytes = std::vector<std::uint8_t>;

// What libvips alone answers, as every picture was sized before the header
// reader: the reference each file's size is held to.
bool sizeFromLibvips(const std::string& path, int& width, int& height)
{
    const base::GObjectPtr<VipsImage> image = openVipsFile(path);
    if (image == nullptr) {
        // Clears the message the failed open left in the libvips error buffer.
        vips_error_clear();
        return false;
    }
    // Orientations that turn the picture a quarter swap width and height: a 64 x 40 JPEG with
    // orientation 6 is expected as 40 x 64.
    const bool swap = vips_image_get_orientation_swap(image.get()) != 0;
    const int w = vips_image_get_width(image.get()), h = vips_image_get_height(image.get());
    // The limits are checked on the stored size before the swap, so a file libvips opens but that
    // is too large, like the 60000 x 60000 bombs, counts as having no size.
    if (!isAcceptablePictureSize(static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(h))) {
        return false;
    }
    width = swap ? h : w;
    height = swap ? w : h;
    return true;
}

// Re-encodes a PNG in the format and options the suffix names, for example ".png[palette]", and
// throws when libvips cannot write it.
Bytes vipsSave(const Bytes& png, const char* suffix)
{
    VipsImage* image = vips_image_new_from_buffer(png.data(), png.size(), "", nullptr);
    void* out = nullptr;
    std::size_t size = 0;
    // A failed open gives -1 here, so the single check below throws for either failure; the buffer
    // libvips returns is copied out and then released with g_free.
    const int result = image == nullptr ? -1 : vips_image_write_to_buffer(image, suffix, &out, &size, nullptr);
    if (image != nullptr) {
        g_object_unref(image);
    }
    if (result != 0) {
        throw std::runtime_error(std::string("libvips could not write ") + suffix);
    }
    Bytes bytes(static_cast<std::uint8_t*>(out), static_cast<std::uint8_t*>(out) + size);
    g_free(out);
    return bytes;
}

Bytes be32(std::uint32_t v)
{
    // Most significant byte first: 13 gives 00 00 00 0D, as PNG lengths and checksums are stored.
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

Bytes pngChunk(const char* type, const Bytes& data)
{
    // The CRC is taken over type and data together, while the length counts the data alone, so
    // every chunk built here is well formed and only its content is odd.
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    Bytes chunk = be32(static_cast<std::uint32_t>(data.size()));
    chunk.insert(chunk.end(), typed.begin(), typed.end());
    const Bytes crc = be32(static_cast<std::uint32_t>(::crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
    chunk.insert(chunk.end(), crc.begin(), crc.end());
    return chunk;
}

// A chunk placed right after a PNG's header chunk.
Bytes withPngChunk(Bytes png, const Bytes& chunk)
{
    // Offset 33 is the 8-byte signature plus the 25-byte header chunk (length 4, type 4, data 13,
    // CRC 4).
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    return png;
}

// A JPEG segment placed right after the start marker.
Bytes withJpegSegment(Bytes jpeg, std::uint8_t marker, const Bytes& body)
{
    // The length field counts the body plus its own two bytes, high byte first: a 60000-byte
    // comment gives 60002.
    Bytes segment = {0xFF, marker, static_cast<std::uint8_t>((body.size() + 2) >> 8),
                     static_cast<std::uint8_t>((body.size() + 2) & 0xFF)};
    segment.insert(segment.end(), body.begin(), body.end());
    // Inserting at offset 2 places the segment right after the start marker, ahead of every
    // segment the JPEG already had.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

Bytes exifTiff(std::uint8_t orientation)
{
    // A big-endian TIFF whose first directory sits at offset 8 and holds one entry: tag 0x0112,
    // type 3, count 1, with the value in the first two bytes of the value field and no next
    // directory.
    return {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, orientation, 0, 0, 0, 0, 0, 0};
}

Bytes exifSegmentBody(std::uint8_t orientation)
{
    // The six-byte header that comes before the TIFF data in an EXIF segment.
    Bytes body = {'E', 'x', 'i', 'f', 0, 0};
    const Bytes tiff = exifTiff(orientation);
    body.insert(body.end(), tiff.begin(), tiff.end());
    return body;
}

Bytes withComments(Bytes jpeg, int count)
{
    // Each comment takes 60004 bytes and pushes the frame header further back: one gives about 60
    // KB, three about 180 KB, twenty about 1.2 MB.
    for (int i = 0; i < count; ++i) {
        jpeg = withJpegSegment(std::move(jpeg), 0xFE, Bytes(60000, 'c'));
    }
    return jpeg;
}

class HeaderPictureSizeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        initRenderEngineForTests();
        ASSERT_EQ(GdiPlusEnv::init(), 0);
    }
    TempDir m_dir;
};

// Every file gets the size libvips gives it (or none where libvips gives none),
// whichever way it is read; plain JPEG and PNG files are read without libvips.
TEST_F(HeaderPictureSizeTest, SizesAgreeWithLibvipsForPlainOddAndDamagedFiles)
{
    const auto gradient = [](int x, int y) {
        return Rgb{static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(y * 5), 90};
    };
    const auto gradientA = [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(y * 5), 90, 200};
    };
    const Bytes jpeg = makeJpeg(64, 40, gradient);
    const Bytes png = makePng(64, 40, gradientA);
    struct Case {
        std::string name;
        Bytes bytes;
        bool readFromHeader; // whether libvips is spared
    };
    // readFromHeader false marks the files the header reader must decline, such as an orientation
    // of 9, two EXIF segments, a PNG eXIf chunk, a broken header checksum or a stray byte.
    std::vector<Case> cases = {
        {"plain.jpg", jpeg, true},
        {"progressive.jpg", vipsSave(png, ".jpg[interlace]"), true},
        {"grey.jpg", vipsSave(vipsSave(png, ".png[bitdepth=1]"), ".jpg"), true},
        {"plain.png", png, true},
        {"palette.png", vipsSave(png, ".png[palette]"), true},
        {"interlaced.png", vipsSave(png, ".png[interlace]"), true},
        {"jpeg-named.png", jpeg, true},
        {"text-before-data.png", withPngChunk(png, pngChunk("tEXt", {'T', 'i', 't', 'l', 'e', 0, 'S', 'e', 'a'})),
         true},
        {"gamma-of-wrong-length.png", withPngChunk(png, pngChunk("gAMA", {0, 1, 2})), true},
        {"header-past-8KiB.jpg", withComments(jpeg, 1), true},
        {"header-past-128KiB.jpg", withComments(jpeg, 3), true},
        {"header-past-1MiB.jpg", withComments(jpeg, 20), false},
        {"exif-orientation-9.jpg", makeJpeg(64, 40, gradient, 9), false},
        {"exif-twice.jpg", withJpegSegment(makeJpeg(64, 40, gradient, 6), 0xE1, exifSegmentBody(1)), false},
        {"exif-chunk.png", withPngChunk(png, pngChunk("eXIf", exifTiff(6))), false},
        {"header-checksum-wrong.png",
         [&] {
             Bytes bad = png;
             // Offset 32 is the last byte of the header chunk's CRC (29 to 32), so only the
             // checksum is wrong.
             bad[32] ^= 0x55;
             return bad;
         }(),
         false},
        {"stray-byte.jpg",
         [&] {
             Bytes bad = jpeg;
             // Puts a byte where the segment after the start marker must begin with 0xFF.
             bad.insert(bad.begin() + 2, 'x');
             return bad;
         }(),
         false},
    };
    for (int orientation = 1; orientation <= 8; ++orientation) {
        cases.push_back({"exif-orientation-" + std::to_string(orientation) + ".jpg",
                         makeJpeg(64, 40, gradient, orientation), true});
        cases.push_back({"exif-orientation-" + std::to_string(orientation) + "-big-endian.jpg",
                         withJpegSegment(jpeg, 0xE1, exifSegmentBody(static_cast<std::uint8_t>(orientation))), true});
    }
    // Every bad picture is named ".jpg" whatever it holds; the ones that are not truncated, the
    // bombs among them, must get no size from the header reader.
    for (const BadPicture& bad : makeBadPictures()) {
        // A cut-off file still has its whole header.
        cases.push_back({bad.name + ".jpg", bad.bytes, bad.name.find("truncated") != std::string::npos});
    }
    for (const Case& c : cases) {
        const std::string path = m_dir.write(c.name, c.bytes);
        int expectedW = -1, expectedH = -1;
        // The reference decides both the expected answer and the expected size; where libvips
        // gives none, only the failure is compared.
        const bool expected = sizeFromLibvips(path, expectedW, expectedH);
        int w = -1, h = -1;
        EXPECT_EQ(readVipsPictureSize(path, w, h), expected) << c.name;
        if (expected) {
            EXPECT_EQ(w, expectedW) << c.name;
            EXPECT_EQ(h, expectedH) << c.name;
        }
        int hw = -1, hh = -1;
        // Only whether the header reader answers is checked here, not the size it gives.
        EXPECT_EQ(readHeaderPictureSize(path, hw, hh), c.readFromHeader) << c.name;
    }
}

} // namespace
} // namespace corvala::render
