/*
 * Checks the project file format byte for byte. A project is written and compared with bytes built
 * field by field with CpjBytes, then read back and written again to compare. The string reader and
 * writer are driven through their length forms, 16-bit text, and lengths that run past the end of
 * the input. readBytes wraps ProjectFile::read for every read here. fullProjectBytes is the
 * expected image of fillProject's project and is reused, cut at every length, for the truncation
 * test.
 */
#include "app/project/ProjectFile.h"
#include "app/project/ProjectDocPathRelocator.h"
#include "app/project/tests/CpjBytes.h"
#include "base/ByteArchive.h"

#include <gtest/gtest.h>

namespace corvala::app::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Holds what one read gave: ok mirrors the result, error is filled only on failure, and contents
// are whatever read left behind, which the truncation test expects to hold no params after a
// failure.
struct Read {
    bool ok = false;
    base::Error error;
    ProjectFile::Contents contents;
};

// Every read goes through one static relocator; from is the path the read must report back in any
// error.
Read readBytes(const Bytes& bytes, const std::string& from = "/shows/trip.cpj")
{
    static ProjectDocPathRelocator relocator;
    Read r;
    const base::Result<void> read = ProjectFile::read(bytes.data(), bytes.size(), from, relocator, r.contents);
    r.ok = read.ok();
    if (!read) {
        r.error = read.error();
    }
    // The relocator is shared by all calls, so it is deactivated after each read to keep state one
    // read leaves active out of the next.
    relocator.deactivate();
    return r;
}

// Writes contents back with the path and both params that were read, so a round trip can be
// compared with the bytes it came from; both params must be non-null, which the tests here only
// rely on after a successful read.
Bytes writeBack(const ProjectFile::Contents& c)
{
    return ProjectFile::write(c.savedPath, *c.showParams, *c.projectParams);
}

// A project with something in every field: a record with a 300-character path,
// two folders, a file and a pause on channel 1, a pause of another kind on channel
// 2, and a custom background.
const std::string LongPath = "/pictures/" + std::string(286, 'x') + ".jpg";

void fillProject(ProjectParams& p)
{
    p.insertRecord(std::make_unique<SlideShowObject>("/pictures/a.jpg", nullptr), -1);
    p.insertRecord(std::make_unique<SlideShowObject>(LongPath, nullptr), -1);
    p.folders().push_back(ProjectFolder{.path = "/pictures", .includeSubfolders = true});
    p.folders().push_back(ProjectFolder{.path = "/more", .relativePath = true});
    p.channel(1).items.push_back(AudioObject::file("/music/a.ogg", nullptr));
    p.channel(1).items.push_back(AudioObject::pause(7));
    p.channel(1).balance = -500;
    p.channel(1).volume = -1200;
    p.channel(1).repeat = false;
    p.channel(2).items.push_back(AudioObject::stored(3, std::string(), 2, nullptr));
    p.backgroundColor = 0x00112233;
    p.backgroundType = 2;
    p.backgroundLayout = 1;
    p.backgroundImagePath = "/pictures/bg.png";
    p.preserveBackgroundAspect = false;
}

// Builds by hand, in file order, the exact bytes that writing fillProject's project to
// /shows/trip.cpj gives; the test below checks write against it and the truncation test cuts it at
// every length.
Bytes fullProjectBytes()
{
    CpjBytes b;
    // Header: a u32, the saved path, default show params, then another u32, laid out as in the
    // empty project.
    b.u32(1).str("/shows/trip.cpj").defaultShowParams().u32(1);
    // Two records follow; the u32 after the count is the records version the empty test also
    // shows.
    b.u16(2).u32(1);
    b.u32(1).str("/pictures/a.jpg");
    // The 300-character path cannot use the one-byte length, so it is 0xFF, a 16-bit length of
    // 300, then the raw text.
    b.u32(1).u8(0xFF).u16(300).raw(LongPath);
    // Each folder is its path, a byte for relativePath, then one for includeSubfolders: /pictures
    // is 0,1 and /more is 1,0.
    b.u16(2).str("/pictures").u8(0).u8(1).str("/more").u8(1).u8(0);
    // Channel 1 holds its two items, the file and then the seven-second pause, each behind its own
    // leading words.
    b.u16(2).u32(1).u32(1).u32(0).str("/music/a.ogg").u32(1).u32(1).u32(1).u32(7);
    // Channel 1's balance, volume and repeat as fillProject set them, with repeat false written as
    // 0.
    b.i32(-500).i32(-1200).i32(0);
    // Channel 2 holds the one stored item, followed by the same three fields at values fillProject
    // never set: 0, -900 and 1.
    b.u16(1).u32(1).u32(1).u32(3).u32(2).i32(0).i32(-900).i32(1);
    // Background colour, type 2, layout 1 and image path, then 0 for preserveBackgroundAspect
    // false; the empty project writes 1 in that place.
    b.u32(0x00112233).u32(2).u32(1).str("/pictures/bg.png").u32(0);
    return b.bytes();
}

TEST(ProjectFile, EmptyProjectWritesTheRecordsVersionAfterItsZeroCount)
{
    const Bytes written = ProjectFile::write("/shows/empty.cpj", compiler::AutoShowParams(), ProjectParams());
    CpjBytes expected;
    expected.u32(1).str("/shows/empty.cpj").defaultShowParams().u32(1);
    expected.u16(0).u32(1); // no records, then still the records version
    expected.u16(0);        // no folders
    // Two channels, each written with no items.
    expected.emptyChannel().emptyChannel();
    // Background fields at zero and an empty path, then 1 for preserveBackgroundAspect.
    expected.u32(0).u32(0).u32(0).str("").u32(1);
    EXPECT_EQ(written, expected.bytes());
}

TEST(ProjectFile, EveryFieldIsWrittenInItsPlaceAndReadsBackToTheSameBytes)
{
    ProjectParams params;
    fillProject(params);
    // The expected bytes rely on this exact length to take the 16-bit length form.
    ASSERT_EQ(LongPath.size(), 300u);
    const Bytes written = ProjectFile::write("/shows/trip.cpj", compiler::AutoShowParams(), params);
    EXPECT_EQ(written, fullProjectBytes());

    Read r = readBytes(written);
    ASSERT_TRUE(r.ok) << r.error.message;
    const ProjectParams& back = *r.contents.projectParams;
    ASSERT_EQ(back.recordCount(), 2);
    EXPECT_EQ(back.record(1)->getPath(), LongPath);
    // The title read back is the path without its 10-character /pictures/ prefix.
    EXPECT_EQ(back.record(1)->getTitle(), LongPath.substr(10));
    ASSERT_EQ(back.folders().size(), 2u);
    EXPECT_TRUE(back.folders()[0].includeSubfolders);
    EXPECT_TRUE(back.folders()[1].relativePath);
    ASSERT_EQ(back.channel(1).items.size(), 2u);
    EXPECT_EQ(back.channel(1).items[1].getPauseSeconds(), 7);
    EXPECT_FALSE(back.channel(1).repeat);
    EXPECT_EQ(back.channel(1).volume, -1200);
    EXPECT_EQ(back.backgroundImagePath, "/pictures/bg.png");
    EXPECT_FALSE(back.preserveBackgroundAspect);
    // Writing what was read gives the very bytes that were read.
    EXPECT_EQ(writeBack(r.contents), written);
}

// Below 255 the length is one byte. From 255 to 0xFFFD it is 0xFF and a little-endian 16-bit
// length, so 300 is FF 2C 01. From 0xFFFE on it is FF FF FF and a 32-bit length, so 70000
// (0x11170) is FF FF FF 70 11 01 00. Reading back must consume exactly the header plus the text.
TEST(ProjectFile, StringLengthForms)
{
    const struct {
        std::size_t length;
        Bytes header;
    } cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {300, {0xFF, 0x2C, 0x01}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        base::ByteArchive out;
        const std::string text(c.length, 'p');
        ProjectFile::writeString(out, text);
        const Bytes& bytes = out.buffer();
        ASSERT_EQ(bytes.size(), c.header.size() + c.length) << c.length;
        EXPECT_TRUE(std::equal(c.header.begin(), c.header.end(), bytes.begin())) << c.length;
        base::ByteArchive in(bytes.data(), bytes.size());
        std::string back;
        EXPECT_TRUE(ProjectFile::readString(in, back)) << c.length;
        EXPECT_EQ(back, text) << c.length;
        EXPECT_EQ(in.remaining(), 0u) << c.length;
    }
}

// After the FF FE FF marker comes a unit count in the same one-byte or 0xFF-plus-16-bit form, then
// two bytes per unit; the third case's FF 00 01 means 256 units. The text comes back as UTF-8 and
// the archive is used up.
TEST(ProjectFile, SixteenBitStringsAreReadAsUtf8)
{
    const struct {
        Bytes bytes;
        std::string text;
    } cases[] = {
        // "Bé€" in UTF-16 with a one-byte unit count
        {{0xFF, 0xFE, 0xFF, 0x03, 0x42, 0x00, 0xE9, 0x00, 0xAC, 0x20}, "B\xC3\xA9\xE2\x82\xAC"},
        // an empty 16-bit string
        {{0xFF, 0xFE, 0xFF, 0x00}, ""},
        // a unit count in the 16-bit form: 256 units of "a"
        {[] {
             Bytes b{0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x01};
             for (int i = 0; i < 256; ++i) {
                 b.push_back('a');
                 b.push_back(0);
             }
             return b;
         }(),
         std::string(256, 'a')},
    };
    for (const auto& c : cases) {
        base::ByteArchive in(c.bytes.data(), c.bytes.size());
        std::string text = "unchanged";
        EXPECT_TRUE(ProjectFile::readString(in, text));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(in.remaining(), 0u);
    }
}

// Each input claims more bytes than follow it, across the length forms and the 16-bit text form;
// read must fail, leave the output string as it was, and set the archive's failed flag.
TEST(ProjectFile, AStringLongerThanItsFileIsRefused)
{
    const Bytes cases[] = {
        {0x05, 'a', 'b'},
        {0xFF, 0x00, 0x10, 'a'},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
        {0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00},
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF},
    };
    for (const Bytes& bytes : cases) {
        base::ByteArchive in(bytes.data(), bytes.size());
        std::string text = "unchanged";
        EXPECT_FALSE(ProjectFile::readString(in, text));
        EXPECT_EQ(text, "unchanged");
        EXPECT_TRUE(in.failed());
    }
}

// Cuts the full project at each length from 0 to one byte short; every prefix must fail with the
// same message and path and leave both params null.
TEST(ProjectFile, EveryTruncationIsRefusedWithAClearError)
{
    const Bytes full = fullProjectBytes();
    for (std::size_t size = 0; size < full.size(); ++size) {
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
        Read r = readBytes(cut);
        ASSERT_FALSE(r.ok) << size;
        EXPECT_EQ(r.error.message, "The project file is truncated or damaged.");
        EXPECT_EQ(r.error.path, "/shows/trip.cpj");
        EXPECT_EQ(r.contents.projectParams, nullptr);
        EXPECT_EQ(r.contents.showParams, nullptr);
    }
}

// A record count of 0xFFFF and a following word of 0xFFFFFFF0, with only one short record behind
// them, must be refused.
TEST(ProjectFile, AHugeRecordCountInASmallFileIsRefused)
{
    CpjBytes b;
    b.u32(1).str("/shows/trip.cpj").defaultShowParams().u32(1);
    b.u16(0xFFFF).u32(0xFFFFFFF0).u32(1).u32(1).str("/a.jpg");
    Read r = readBytes(b.bytes());
    EXPECT_FALSE(r.ok);
}

// Type 1 is not the custom image type 2 that fillProject uses, so the image path does not survive
// a write and read.
TEST(ProjectFile, ABackgroundPathIsKeptOnlyForACustomImage)
{
    ProjectParams params;
    params.backgroundType = 1;
    params.backgroundImagePath = "/pictures/bg.png";
    Read r = readBytes(ProjectFile::write("/shows/trip.cpj", compiler::AutoShowParams(), params));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.contents.projectParams->backgroundImagePath, "");
}

// Case is ignored for non-ASCII letters too, as Ä against ä shows.
TEST(ProjectFile, PathsDifferIgnoringCase)
{
    EXPECT_FALSE(ProjectFile::pathsDiffer("/Shows/Trip.cpj", "/shows/trip.CPJ"));
    EXPECT_FALSE(ProjectFile::pathsDiffer("/Fotos/Äpfel.cpj", "/fotos/äpfel.cpj"));
    EXPECT_TRUE(ProjectFile::pathsDiffer("/shows/trip.cpj", "/backup/trip.cpj"));
}

} // namespace
} // namespace corvala::app::testing
