/*
 * Tests the picture format table and its users. identifyPictureFile decides by a file's first
 * bytes, whatever its name says. pictureFormatFromName and hasPictureExtension decide by the name
 * alone. pictureFormats says which decoder each format needs.
 */
#include "base/PictureFormat.h"

#include "base/TempFolder.h"
#include "tools/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace corvala::base {
namespace {

using app::testing::writeBytes;

// The first bytes of a file of each format, as its writers put them there.
const std::string jpegHead("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11);
const std::string pngHead("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16);
const std::string gifHead("GIF89a\x04\x00\x03\x00", 10);
const std::string tiffHead("II*\x00\x08\x00\x00\x00", 8);
const std::string tiffBigEndianHead("MM\x00*\x00\x00\x00\x08", 8);
const std::string webpHead("RIFF\x24\x00\x00\x00WEBPVP8 ", 16);
const std::string bmpHead("BM\x46\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00", 18);
const std::string heifHead("\x00\x00\x00\x18"
                           "ftypheic\x00\x00\x00\x00",
                           16);

TEST(PictureFormatTest, FilesAreIdentifiedByContentWithTheNameOnlyAsAGuess)
{
    struct Case {
        const char* name;
        std::string bytes;
        PictureFormat expected; // Unknown: refused, by name
    };
    // The cases fall into four groups. First, proper heads under the right names. Second, heads
    // under a wrong extension or none, where the content must win. Third, heads cut below their
    // signature. Fourth, text or other containers under picture names. Cases in the last two
    // groups must all fail; a RIFF file of another kind or an ftyp box of another brand fails even
    // under a matching name.
    const Case cases[] = {
        {"photo.jpg", jpegHead, PictureFormat::Jpeg},
        {"PHOTO.JPEG", jpegHead, PictureFormat::Jpeg},
        {"photo.png", pngHead, PictureFormat::Png},
        {"anim.gif", gifHead, PictureFormat::Gif},
        {"scan.tif", tiffHead, PictureFormat::Tiff},
        {"scan.tiff", tiffBigEndianHead, PictureFormat::Tiff},
        {"photo.webp", webpHead, PictureFormat::WebP},
        {"old.bmp", bmpHead, PictureFormat::Bmp},
        {"phone.heic", heifHead, PictureFormat::Heif},
        // named wrong: the content wins
        {"really-a-png.jpg", pngHead, PictureFormat::Png},
        {"really-a-bmp.webp", bmpHead, PictureFormat::Bmp},
        {"no-extension", heifHead, PictureFormat::Heif},
        {"webp.txt", webpHead, PictureFormat::WebP},
        // truncated below its signature
        {"short.jpg", jpegHead.substr(0, 2), PictureFormat::Unknown},
        {"short.png", pngHead.substr(0, 7), PictureFormat::Unknown},
        {"short.webp", webpHead.substr(0, 10), PictureFormat::Unknown},
        {"short.bmp", bmpHead.substr(0, 16), PictureFormat::Unknown},
        {"empty.jpg", "", PictureFormat::Unknown},
        // text and other files named as pictures
        {"notes.jpg", "Just some notes, not a picture.\n", PictureFormat::Unknown},
        {"letter.bmp", "BMW service letter, 40 pages\n", PictureFormat::Unknown},
        {"riff.webp", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16), PictureFormat::Unknown},
        {"movie.heic",
         std::string("\x00\x00\x00\x18"
                     "ftypisom\x00\x00\x00\x00",
                     16),
         PictureFormat::Unknown},
    };
    // One folder serves every case, and all the names differ, so no case overwrites another.
    TempFolder dir;
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        writeBytes(path, c.bytes);
        const Result<PictureFormat> result = identifyPictureFile(path);
        if (c.expected == PictureFormat::Unknown) {
            // A refusal still names the file, so callers can show it beside the message.
            ASSERT_FALSE(result.ok()) << c.name;
            EXPECT_EQ(result.error().path, path);
        } else {
            ASSERT_TRUE(result.ok()) << c.name << ": " << result.message();
            EXPECT_EQ(result.value(), c.expected) << c.name;
        }
    }
}

TEST(PictureFormatTest, AMissingFileIsReportedByNameWithTheReason)
{
    TempFolder dir;
    const Result<PictureFormat> result = identifyPictureFile(dir.file("gone.jpg"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().path, dir.file("gone.jpg"));
    // The system's reason text for the missing file must reach the message.
    EXPECT_NE(result.message().find("No such file"), std::string::npos) << result.message();
    // describe() joins path and message with ": ", so the message itself holds no path.
    EXPECT_EQ(result.error().describe(), dir.file("gone.jpg") + ": " + result.message());
}

TEST(PictureFormatTest, NamesFindTheirFormatInAnyCaseAndOnlyAtTheEnd)
{
    struct Case {
        const char* path;
        PictureFormat expected;
    };
    // An extension counts only at the end of the last path part and with a name before it.
    // "dir.png/a.jfif" is JPEG by its last part, while ".jpg", "a." and "a.jpg.txt" are not
    // pictures.
    const Case cases[] = {
        {"a.JPG", PictureFormat::Jpeg},
        {"dir.png/a.jfif", PictureFormat::Jpeg},
        {"a.Tiff", PictureFormat::Tiff},
        {"a.HEIC", PictureFormat::Heif},
        {"a.jpg.txt", PictureFormat::Unknown},
        {".jpg", PictureFormat::Unknown},
        {"dir.jpg/file", PictureFormat::Unknown},
        {"a.", PictureFormat::Unknown},
        {"", PictureFormat::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pictureFormatFromName(c.path), c.expected) << c.path;
        // hasPictureExtension must agree with pictureFormatFromName on every case.
        EXPECT_EQ(hasPictureExtension(c.path), c.expected != PictureFormat::Unknown) << c.path;
    }
}

TEST(PictureFormatTest, OnlyJpegAndPngNeedNoFullDecoder)
{
    for (const PictureFormatEntry& entry : pictureFormats()) {
        const bool lean = entry.format == PictureFormat::Jpeg || entry.format == PictureFormat::Png;
        EXPECT_EQ(entry.decoder, lean ? PictureDecoder::Lean : PictureDecoder::Full) << entry.name;
        // Every entry needs an extension, or no name could ever suggest its format.
        EXPECT_FALSE(entry.extensions.empty()) << entry.name;
    }
}

} // namespace
} // namespace corvala::base
