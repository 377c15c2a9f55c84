/*
 * Tests the lean picture path. codecs::decodeJpeg scales a JPEG down while decoding. decodePicture
 * reads a header, asks a TextureSizer for the target size and returns pixels at that size along
 * with the source size. readPictureInfo reports the upright size and the EXIF orientation. The
 * tests also cover PNG alpha, rejection of malformed inputs without touching the result, and
 * resamplePicture averaging when shrinking and keeping a flat colour when enlarging.
 */
#include "engine/render/PictureDecoder.h"
#include "engine/render/PictureCodecs.h"
#include "engine/render/PictureTransforms.h"
#include "engine/render/tests/BadPictures.h"
#include "engine/render/tests/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace corvala::render {
namespace {

using namespace testing;

// The sizer is given the source width and height and writes the target size. This one ignores the
// source and always asks for w x h.
TextureSizer fixedSize(int w, int h)
{
    return [w, h](int, int, int& tw, int& th) {
        tw = w;
        th = h;
    };
}

TEST(PictureDecoderTest, JpegIsDecodedAtTheSmallestScaleCoveringTheTexture)
{
    const std::vector<std::uint8_t> jpeg = solidJpeg(640, 480, {200, 30, 40});
    struct Case {
        int minW, minH, w, h;
    };
    // For 640 x 480 the decode scales are 1/8 = 80 x 60, 1/4 = 160 x 120 and 1/2 = 320 x 240. The
    // smallest scale meeting both minimums is chosen, and (0, 0) gets 1/8.
    const Case cases[] = {
        {100, 100, 160, 120}, // 1/8 gives 80 x 60, too small; 1/4 covers
        {80, 60, 80, 60},
        {641, 10, 640, 480}, // never enlarged
        {0, 0, 80, 60},
    };
    for (const Case& c : cases) {
        PixelBuffer out;
        ASSERT_TRUE(codecs::decodeJpeg(jpeg.data(), jpeg.size(), c.minW, c.minH, out));
        EXPECT_EQ(out.width, c.w) << c.minW << " x " << c.minH;
        EXPECT_EQ(out.height, c.h) << c.minW << " x " << c.minH;
    }
    DecodedPicture picture;
    // 256 x 128 does not keep 4:3, so the sizer's size is used exactly. The source size is still
    // reported as 640 x 480.
    ASSERT_TRUE(decodePicture(jpeg.data(), jpeg.size(), fixedSize(256, 128), picture));
    EXPECT_EQ(picture.sourceWidth, 640);
    EXPECT_EQ(picture.sourceHeight, 480);
    ASSERT_EQ(picture.pixels.width, 256);
    ASSERT_EQ(picture.pixels.height, 128);
    // The centre pixel is compared with a tolerance of 4 for JPEG loss and resampling.
    EXPECT_TRUE(near(pixelAt(picture.pixels, 128, 64), {200, 30, 40, 255}, 4));
}

TEST(PictureDecoderTest, ExifOrientationTurnsThePictureUpright)
{
    // Stored 64 x 32: left half red, right half blue.
    const auto leftRed = [](int x, int) { return x < 32 ? Rgb{220, 0, 0} : Rgb{0, 0, 220}; };
    struct Case {
        int orientation;
        int w, h;
        Rgba topLeft, bottomRight;
    };
    const Rgba red{220, 0, 0, 255}, blue{0, 0, 220, 255};
    const Case cases[] = {
        {1, 64, 32, red, blue}, {3, 64, 32, blue, red}, // turned half round
        {6, 32, 64, red, blue},                         // a quarter clockwise: the left edge becomes the top
        {8, 32, 64, blue, red},                         // a quarter anticlockwise: the right edge becomes the top
        {2, 64, 32, blue, red},                         // mirrored
    };
    for (const Case& c : cases) {
        // The pixels are always stored 64 x 32. Only the EXIF tag changes, so any difference in
        // the result comes from orientation handling.
        const std::vector<std::uint8_t> jpeg = makeJpeg(64, 32, leftRed, c.orientation);
        PictureInfo info;
        ASSERT_TRUE(readPictureInfo(jpeg.data(), jpeg.size(), info)) << c.orientation;
        EXPECT_EQ(info.orientation, c.orientation);
        EXPECT_EQ(info.width, c.w) << c.orientation;
        EXPECT_EQ(info.height, c.h) << c.orientation;
        DecodedPicture picture;
        // The sizer is given the upright size. Orientations 6 and 8 therefore decode to 32 x 64.
        ASSERT_TRUE(decodePicture(jpeg.data(), jpeg.size(), fixedSize(c.w, c.h), picture));
        // Samples sit two pixels inside the opposite corners, far from the colour boundary. The
        // tolerance of 12 covers JPEG loss.
        EXPECT_TRUE(near(pixelAt(picture.pixels, 2, 2), c.topLeft, 12))
            << c.orientation << ": " << describe(pixelAt(picture.pixels, 2, 2));
        EXPECT_TRUE(near(pixelAt(picture.pixels, c.w - 3, c.h - 3), c.bottomRight, 12)) << c.orientation;
    }
}

TEST(PictureDecoderTest, PngKeepsItsAlpha)
{
    const std::vector<std::uint8_t> png = makePng(32, 16, [](int x, int) {
        return x < 16 ? Rgba{0, 0, 0, 0} : Rgba{10, 250, 10, 255};
    });
    DecodedPicture picture;
    ASSERT_TRUE(decodePicture(png.data(), png.size(), fixedSize(32, 16), picture));
    // Only alpha is checked in the transparent half, because its colour channels are not defined
    // to stay as written.
    EXPECT_EQ(pixelAt(picture.pixels, 3, 3)[3], 0);
    EXPECT_TRUE(near(pixelAt(picture.pixels, 28, 3), {10, 250, 10, 255}));
}

TEST(PictureDecoderTest, BadPicturesGiveNothing)
{
    for (const BadPicture& bad : makeBadPictures()) {
        DecodedPicture picture;
        // This sentinel shows whether a failed decode wrote anything into the result.
        picture.sourceWidth = -7;
        EXPECT_FALSE(decodePicture(bad.bytes.data(), bad.bytes.size(), fixedSize(64, 64), picture)) << bad.name;
        EXPECT_EQ(picture.sourceWidth, -7) << bad.name << ": a failure leaves the result untouched";
    }
    // The same builder with a sound header decodes, so the refusals above come from each picture's
    // defect and not from the fixture maker.
    const std::vector<std::uint8_t> fine = jpegDeclaring(16, 16);
    DecodedPicture picture;
    EXPECT_TRUE(decodePicture(fine.data(), fine.size(), fixedSize(16, 16), picture)) << "the fixture itself is sound";
}

TEST(PictureDecoderTest, ResamplingAveragesWhenShrinkingAndKeepsFlatColour)
{
    PixelBuffer stripes;
    stripes.allocate(8, 2);
    // Columns alternate black (even x) and white (odd x), with alpha 255.
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 2; ++y) {
            const std::uint8_t v = x % 2 == 0 ? 0 : 255;
            std::fill_n(stripes.rgba.begin() + (y * 8 + x) * 4, 3, v);
            stripes.rgba[static_cast<std::size_t>((y * 8 + x) * 4 + 3)] = 255;
        }
    }
    // Halving 8 columns to 4 puts one black and one white column under each output pixel, so the
    // average is about 128.
    const PixelBuffer half = resamplePicture(stripes, 4, 1);
    for (int x = 1; x < 3; ++x) { // away from the edges, where the filter is cut off
        EXPECT_NEAR(pixelAt(half, x, 0)[0], 128, 2) << x;
    }
    PixelBuffer flat;
    flat.allocate(3, 3);
    for (std::size_t i = 0; i < flat.rgba.size(); i += 4) {
        flat.rgba[i] = 40;
        flat.rgba[i + 1] = 80;
        flat.rgba[i + 2] = 120;
        flat.rgba[i + 3] = 255;
    }
    // A 3 x 3 flat picture enlarged to 16 x 16 must keep its exact colour. The loops sample x and
    // y at 0, 5, 10 and 15.
    const PixelBuffer big = resamplePicture(flat, 16, 16);
    for (int y = 0; y < 16; y += 5) {
        for (int x = 0; x < 16; x += 5) {
            EXPECT_EQ(pixelAt(big, x, y), (Rgba{40, 80, 120, 255}));
        }
    }
}

} // namespace
} // namespace corvala::render
