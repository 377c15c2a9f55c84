#include "engine/render/PictureCodecs.h"
#include "engine/render/PictureDecoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The lean picture path's sizes and refusals for a table of real files, built
// and run on every system the player runs on (libjpeg-turbo and libpng on Linux,
// the Windows Imaging Component on Windows), so the two decoders are held to
// the same results.
namespace corvala::render {
namespace {

// The pictures of this table, or of the decoders' fuzzing corpus.
std::vector<std::uint8_t> readFixture(const std::string& name)
{
    for (const char* folder : {CORVALA_PICTURE_FIXTURES, CORVALA_PICTURE_CORPUS}) {
        std::ifstream in(std::string(folder) + "/" + name, std::ios::binary);
        if (in) {
            return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
    }
    return {};
}

struct Pixel {
    int x, y;
    std::uint8_t r, g, b, a;
};

bool near(const std::uint8_t* p, const Pixel& expected)
{
    const auto close = [](int a, int b) { return a - b <= 12 && b - a <= 12; };
    return close(p[0], expected.r) && close(p[1], expected.g) && close(p[2], expected.b) && close(p[3], expected.a);
}

TEST(PictureFilesTest, SizesAndRefusalsAreTheSameOnEverySystem)
{
    // Whether the header alone gives the picture's size. A JPEG cut short has a
    // whole header, which libjpeg-turbo reads; Windows' decoder reads the whole
    // picture before it tells the size, and refuses. Either way it is never drawn.
    enum Header { Read, Refused, Either };
    struct Case {
        const char* file;
        Header header;
        int width, height; // upright
        bool decodable;
        std::vector<Pixel> pixels; // of the whole picture, decoded at its own size
    };
    const Case cases[] = {
        {"small.jpg", Read, 8, 6, true, {}},
        {"progressive.jpg", Read, 32, 16, true, {{2, 2, 220, 0, 0, 255}, {29, 13, 0, 0, 220, 255}}},
        {"turned.jpg", Read, 6, 8, true, {}}, // stored 8 x 6; its EXIF orientation turns it a quarter
        {"alpha.png", Read, 6, 4, true, {}},
        {"truncated.jpg", Either, 16, 16, false, {}}, // the header is whole, the picture is not
        {"cmyk.jpg", Read, 16, 8, false, {}},         // printing colours: the lean decoders do not convert them
        {"bomb.jpg", Refused, 0, 0, false, {}},       // declares more pixels than a picture may have
        {"bomb.png", Refused, 0, 0, false, {}},
        {"small.gif", Refused, 0, 0, false, {}}, // formats of the full path only
        {"small.tif", Refused, 0, 0, false, {}},
        {"missing.jpg", Refused, 0, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<std::uint8_t> bytes = readFixture(c.file);
        PictureInfo info;
        const bool read = readPictureInfo(bytes.data(), bytes.size(), info);
        if (c.header != Either) {
            ASSERT_EQ(read, c.header == Read);
        }
        if (read) {
            EXPECT_EQ(info.width, c.width);
            EXPECT_EQ(info.height, c.height);
        }
        DecodedPicture picture;
        const auto ownSize = [](int w, int h, int& tw, int& th) {
            tw = w;
            th = h;
        };
        ASSERT_EQ(decodePicture(bytes.data(), bytes.size(), ownSize, picture), c.decodable);
        if (!c.decodable) {
            continue;
        }
        EXPECT_EQ(picture.sourceWidth, c.width);
        EXPECT_EQ(picture.sourceHeight, c.height);
        ASSERT_EQ(picture.pixels.width, c.width);
        ASSERT_EQ(picture.pixels.height, c.height);
        for (const Pixel& p : c.pixels) {
            const std::uint8_t* at = &picture.pixels.rgba[(static_cast<std::size_t>(p.y) * c.width + p.x) * 4];
            EXPECT_TRUE(near(at, p)) << p.x << "," << p.y << ": " << int(at[0]) << " " << int(at[1]) << " "
                                     << int(at[2]) << " " << int(at[3]);
        }
    }
}

// Both decoders scale a JPEG down by 1/2, 1/4 or 1/8 while decoding, to the
// smallest size that still covers what the texture needs (libjpeg-turbo also
// has steps between those, which these cases leave out).
TEST(PictureFilesTest, JpegScalesDownOnlyAsFarAsTheRequestAllows)
{
    const std::vector<std::uint8_t> bytes = readFixture("progressive.jpg"); // 32 x 16
    const struct {
        int minW, minH, w, h;
    } cases[] = {
        {0, 0, 4, 2}, {4, 2, 4, 2}, {5, 2, 8, 4}, {8, 4, 8, 4}, {16, 8, 16, 8}, {64, 64, 32, 16},
    };
    for (const auto& c : cases) {
        PixelBuffer out;
        ASSERT_TRUE(codecs::decodeJpeg(bytes.data(), bytes.size(), c.minW, c.minH, out));
        EXPECT_EQ(out.width, c.w) << c.minW << " x " << c.minH;
        EXPECT_EQ(out.height, c.h) << c.minW << " x " << c.minH;
    }
}

} // namespace
} // namespace corvala::render
