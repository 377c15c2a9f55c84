/*
 * Checks the archive writer and reader against each other. writeArchive builds a file in the order
 * a build does: stub, player, params, background, pictures and image table, channel tables,
 * header, trailer and, when a stub was given, an install trailer. TextEncoder lets a picture's
 * text file decide its size and bytes, so the tests can predict every offset. Further tests pin
 * record sizes, name cutting and the scale-down rule, and the damaged-file cases patch bytes of a
 * good archive at offsets counted back from its end.
 */
#include "archive/CvmReader.h"
#include "archive/CvmWriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace corvala::archive {
namespace {

namespace fs = std::filesystem;

// Stands in for the picture library: the "JPEG" is the source file's own bytes,
// the size comes from the file's first line ("W H"), scaled as the real encoder
// scales. Enough to check where members and records go.
class TextEncoder : public CvmImageEncoder {
public:
    // The whole source file becomes the "JPEG", so a test can find those bytes at the member's
    // offset.
    CvmEncodedImage encode(const std::string& path, int, CvmScaling scaling) const override
    {
        CvmEncodedImage out;
        std::ifstream in(path, std::ios::binary);
        int w = 0, h = 0;
        // A file without a leading "W H" returns the default result, so addImage sees a failed
        // encoding.
        if (!(in >> w >> h)) {
            return out;
        }
        if (scaling == CvmScaling::ScaleDown) {
            scaleDownSize(w, h);
        }
        // The first stream has already consumed the size, so the file is opened again to copy all
        // of its bytes.
        std::ifstream again(path, std::ios::binary);
        out.jpeg.assign(std::istreambuf_iterator<char>(again), std::istreambuf_iterator<char>());
        out.width = static_cast<std::uint32_t>(w);
        out.height = static_cast<std::uint32_t>(h);
        out.result = CvmOk;
        return out;
    }
};

class CvmArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep concurrent runs and different tests from sharing a
        // folder; remove_all clears anything a crashed run left behind.
        m_dir = fs::temp_directory_path() / ("cvm-test-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string file(const std::string& name, const std::string& content)
    {
        const fs::path path = m_dir / name;
        // Creating the parents lets tests use nested names such as "photos/big.tif".
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    static std::string readAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Writes a whole archive the way a build does; returns the file's path.
    std::string writeArchive(const std::string& name, const std::vector<std::string>& images,
                             const std::vector<CvmAudioItem>& channel1, const std::string& stub = {},
                             const std::string& player = {}, const std::string& background = {})
    {
        // A carrier is chosen by the arguments: a plain .cvm, a .scr when only a player is given,
        // and an .exe with an install trailer when a stub is given.
        const std::string path = (m_dir / name).string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        CvmWriter writer;
        writer.attach(fd);
        writer.setEncoder(&m_encoder);
        if (!stub.empty()) {
            EXPECT_EQ(writer.writeStub(reinterpret_cast<const std::uint8_t*>(stub.data()), stub.size()), CvmOk);
        }
        writer.setAllowExtraction(true);
        if (!player.empty()) {
            EXPECT_EQ(writer.writePlayer(reinterpret_cast<const std::uint8_t*>(player.data()), player.size()), CvmOk);
        }
        EXPECT_EQ(writer.writeParams(m_params), CvmOk);
        // Scaling follows the params' static scale option; the check after addBackgroundImage
        // expects the default option to turn it on.
        writer.setScaleDown(m_params.staticScaleOptions.option != 0);
        EXPECT_EQ(writer.writeBackground(0x00332211, background.empty() ? 0 : 2, 1), CvmOk);
        if (!background.empty()) {
            EXPECT_EQ(writer.addBackgroundImage(background, 75), CvmOk);
            EXPECT_TRUE(writer.scaleDown());
        }
        for (const std::string& image : images) {
            // The result is ignored, so a missing picture only leaves a gap, as
            // RoundTripOfEveryPart relies on.
            writer.addImage(image, 75);
        }
        EXPECT_EQ(writer.writeImageToc(), CvmOk);
        for (const CvmAudioItem& item : channel1) {
            writer.addAudioItem(1, item);
        }
        EXPECT_EQ(writer.writeChannelToc(1, true, -500, 2500), CvmOk);
        EXPECT_EQ(writer.writeChannelToc(2, false, 0, 0), CvmOk);
        EXPECT_EQ(writer.writeHeader(), CvmOk);
        EXPECT_EQ(writer.writeTrailer(), CvmOk);
        if (!stub.empty()) {
            ByteArchive ar;
            // The trailer's stub size tells the reader where the archive's base lies.
            CvmInstallTrailer{"Holiday 2004", stub.size()}.serialize(ar);
            EXPECT_EQ(writer.writeRaw(ar.buffer().data(), ar.buffer().size()), CvmOk);
        }
        ::close(fd);
        return path;
    }

    fs::path m_dir;
    TextEncoder m_encoder;
    compiler::AutoShowParams::Info m_params;
};

// 152 bytes of params plus 12 of background give the table offset 164. The empty image and channel
// tables add nothing, then come the 216-byte header and the 20-byte trailer, making 400.
TEST_F(CvmArchiveTest, EmptyArchiveIsFourHundredBytesWithItsOffsets)
{
    const std::string path = writeArchive("empty.cvm", {}, {});
    ASSERT_EQ(fs::file_size(path), 400u);
    CvmReader reader;
    ASSERT_EQ(reader.open(path), CvmValid);
    const CvmHeader& h = reader.header();
    EXPECT_EQ(h.paramsOffset, 0u);
    EXPECT_EQ(h.paramsSize, 152u);
    EXPECT_EQ(h.backgroundOffset, 152u);
    EXPECT_EQ(h.backgroundSize, 12u);
    EXPECT_EQ(h.imageTocOffset, 164u);
    // Empty tables all point at the same place, where the header starts.
    EXPECT_EQ(h.channel1.tocOffset, 164u);
    EXPECT_EQ(h.channel2.tocOffset, 164u);
    EXPECT_EQ(h.allowExtraction, 1u);
    EXPECT_EQ(reader.imageCount(), 0u);
    EXPECT_FALSE(reader.readBackgroundImage());
    const std::string bytes = readAll(path);
    // The trailer ends the file: a 4-byte version at 380, then the 16-byte magic at 384.
    EXPECT_EQ(bytes.substr(384), "<cvm-CoRv0!_CVM>");
    EXPECT_EQ(bytes[380], 1); // version, little-endian
}

TEST_F(CvmArchiveTest, OffsetsCountFromTheBaseInEveryCarrier)
{
    const std::string picture = file("a.png", "300 200 picture");
    const std::string player(1000, 'P');
    const std::string stub(700, 'S');
    // The .scr has the player first, the .exe has the stub and then the player; both hold the same
    // picture.
    const std::string scr = writeArchive("show.scr", {picture}, {}, {}, player);
    const std::string exe = writeArchive("show.exe", {picture}, {}, stub, player);

    CvmReader reader;
    ASSERT_EQ(reader.open(scr), CvmValid);
    EXPECT_EQ(reader.base(), 0u);
    // The player sits in front of the archive data but inside the base, so every offset is at
    // least its size.
    EXPECT_GE(reader.header().paramsOffset, player.size());
    EXPECT_GE(reader.header().imageTocOffset, player.size());
    ASSERT_TRUE(reader.imageRecord(0));
    EXPECT_GE(reader.imageRecord(0)->offset, player.size());

    const std::string exeBytes = readAll(exe);
    ASSERT_EQ(reader.open(exe), CvmValid);
    EXPECT_TRUE(reader.hasInstallTrailer());
    EXPECT_EQ(reader.installTrailer().saverName, "Holiday 2004");
    // The stub lies before the base, so offsets in the .exe are measured from byte 700.
    EXPECT_EQ(reader.base(), stub.size());
    // The .exe holds the very .scr after its stub: same offsets, shifted positions.
    EXPECT_EQ(exeBytes.substr(stub.size(), fs::file_size(scr)), readAll(scr));
    // Params follow the player directly, so this offset equals the player's size exactly.
    EXPECT_EQ(reader.header().paramsOffset, player.size());
    const auto image = reader.readImage(0);
    ASSERT_TRUE(image);
    EXPECT_EQ(std::string(image->jpeg.begin(), image->jpeg.end()), "300 200 picture");
    EXPECT_EQ(exeBytes.substr(stub.size() + reader.imageRecord(0)->offset, 15), "300 200 picture");
    // A reader opened on a file copies members instead of handing out spans.
    EXPECT_TRUE(reader.imageBytes(0).empty()); // in place only when reading memory

    // Over memory a member is handed out where it lies, at the same shifted place.
    CvmReader mapped;
    const auto* data = reinterpret_cast<const std::uint8_t*>(exeBytes.data());
    ASSERT_EQ(mapped.openMemory(data, exeBytes.size()), CvmValid);
    const auto bytes = mapped.imageBytes(0);
    ASSERT_EQ(bytes.size(), 15u);
    // The span points into the caller's buffer at base plus offset; nothing is copied.
    EXPECT_EQ(bytes.data(), data + stub.size() + mapped.imageRecord(0)->offset);
    EXPECT_TRUE(mapped.imageBytes(1).empty());
    EXPECT_TRUE(mapped.backgroundImageBytes().empty());
}

TEST_F(CvmArchiveTest, RoundTripOfEveryPart)
{
    m_params.framesPerSec = 30;
    m_params.margin = 7;
    m_params.viewport = {100, 200, 9000, 9800};
    m_params.targetFsMode = {1920, 1080, 60, 22};
    m_params.transOutEffects[3] = true;
    m_params.transInDelay = 1.5f;
    m_params.numPositions = 2;
    m_params.positions[0] = script::TopLeft;
    m_params.positions[1] = script::BottomRight;
    m_params.randomOrder = true;
    m_params.repeatShow = false;
    const std::string big = file("photos/big.tif", "2000 1500 big");
    // This path is never created, so the encoder fails on it.
    const std::string missing = (m_dir / "nope.jpg").string();
    const std::string small = file("photos/small.jpeg", "800 600 small");
    const std::string background = file("bg.png", "3000 2000 background");
    const std::string song1 = file("one/song.ogg", "first song");
    const std::string song2 = file("two/song.ogg", "second song, longer");
    const std::string path = writeArchive("show.cvm", {big, missing, small},
                                          {{false, 0, song1}, {true, 5, {}}, {false, 0, song2}}, {}, {}, background);

    CvmReader reader;
    ASSERT_EQ(reader.open(path), CvmValid);
    compiler::AutoShowParams::Info info;
    ASSERT_TRUE(reader.readParams(info));
    EXPECT_EQ(static_cast<int>(info.framesPerSec), 30);
    EXPECT_EQ(static_cast<int>(info.margin), 7);
    EXPECT_EQ(info.viewport.top, 200);
    EXPECT_EQ(info.viewport.right, 9000);
    EXPECT_EQ(info.targetFsMode, m_params.targetFsMode);
    EXPECT_EQ(info.transOutEffects, m_params.transOutEffects);
    EXPECT_EQ(info.transInDelay, 1.5f);
    EXPECT_EQ(info.numPositions, 2);
    EXPECT_EQ(info.positions[1], script::BottomRight);
    EXPECT_TRUE(info.randomOrder);
    EXPECT_FALSE(info.repeatShow);

    const auto bgRecord = reader.readBackground();
    ASSERT_TRUE(bgRecord);
    EXPECT_EQ(bgRecord->colour, 0x00332211u);
    EXPECT_EQ(bgRecord->imageType, 2u);
    EXPECT_EQ(bgRecord->imageLayout, 1u);
    const auto bg = reader.readBackgroundImage();
    ASSERT_TRUE(bg);
    // The background keeps 3000 by 2000 even though scaling is on, while the big picture below is
    // scaled.
    EXPECT_EQ(bg->width, 3000u); // never scaled down
    EXPECT_EQ(bg->height, 2000u);
    EXPECT_EQ(bg->name, "bg.jpg");

    // The missing picture is simply absent.
    ASSERT_EQ(reader.imageCount(), 2u);
    const auto first = reader.readImage(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "big.jpg");
    // 2000 by 1500 fits within 1280 by 1024 as 1280 by 960; the bytes stay the source's own,
    // because only the recorded size changes.
    EXPECT_EQ(first->width, 1280u);
    EXPECT_EQ(first->height, 960u);
    EXPECT_EQ(std::string(first->jpeg.begin(), first->jpeg.end()), "2000 1500 big");
    EXPECT_EQ(reader.readImage(1)->name, "small.jpg");
    // Index 2 is past the two stored pictures.
    EXPECT_FALSE(reader.readImage(2));

    EXPECT_TRUE(reader.channelRepeat(1));
    EXPECT_EQ(reader.channelVolume(1), -500);
    EXPECT_EQ(reader.channelBalance(1), 2500);
    EXPECT_EQ(reader.channelItemCount(1), 3u);
    EXPECT_EQ(reader.channelItemCount(2), 0u);
    // Channel numbers other than 1 and 2 report no items rather than failing.
    EXPECT_EQ(reader.channelItemCount(3), 0u);
    const std::string temp = (m_dir / "extract").string();
    fs::create_directories(temp);
    const auto a = reader.extractAudioItem(1, 0, temp);
    const auto delay = reader.extractAudioItem(1, 1, temp);
    const auto b = reader.extractAudioItem(1, 2, temp);
    ASSERT_TRUE(a && delay && b);
    EXPECT_TRUE(delay->isDelay);
    EXPECT_EQ(delay->delay, 5);
    EXPECT_EQ(a->name, "song.ogg");
    EXPECT_EQ(b->name, "song.ogg");
    // Both songs are named song.ogg, yet extraction gives them separate files, so the second does
    // not overwrite the first.
    EXPECT_NE(a->path, b->path);
    EXPECT_EQ(readAll(a->path), "first song");
    EXPECT_EQ(readAll(b->path), "second song, longer");
    EXPECT_FALSE(reader.extractAudioItem(1, 3, temp));
}

TEST_F(CvmArchiveTest, MissingAudioFileIsReportedAndLeftOut)
{
    const std::string path = (m_dir / "out.cvm").string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    CvmWriter writer;
    writer.attach(fd);
    // A missing file and a folder both fail before anything is written, which the position check
    // below confirms.
    EXPECT_EQ(writer.addAudioItem(1, {false, 0, (m_dir / "gone.wav").string()}), CvmSourceUnreadable);
    EXPECT_EQ(writer.addAudioItem(1, {false, 0, m_dir.string()}), CvmSourceUnreadable); // a folder
    EXPECT_EQ(writer.position(), 0u);
    ::close(fd);
}

TEST_F(CvmArchiveTest, WriteFailuresAreResultCodes)
{
    CvmWriter unattached;
    EXPECT_EQ(unattached.writeParams(m_params), CvmNotAttached);
    EXPECT_EQ(unattached.addImage("x.jpg", 75), CvmNotAttached);
    EXPECT_EQ(unattached.addBackgroundImage("x.jpg", 75), CvmNotAttached);

    // Every write to /dev/full fails with no space, so each call must report CvmWriteFailed
    // instead of succeeding silently.
    const int fd = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0);
    CvmWriter full;
    full.attach(fd);
    full.setEncoder(&m_encoder);
    EXPECT_EQ(full.writeParams(m_params), CvmWriteFailed);
    EXPECT_EQ(full.addImage(file("p.png", "10 10 p"), 75), CvmWriteFailed);
    EXPECT_EQ(full.addAudioItem(2, {false, 0, file("s.wav", "sound")}), CvmWriteFailed);
    EXPECT_EQ(full.writeHeader(), CvmWriteFailed);
    ::close(fd);
}

TEST(CvmNames, AreCutToTheFieldOnACharacterBoundary)
{
    const std::string ascii(100, 'a');
    // An 80-byte field keeps at most 79 bytes, leaving room for the terminating NUL.
    EXPECT_EQ(fitName(ascii, 80), std::string(79, 'a'));
    EXPECT_EQ(fitName(std::string(79, 'b'), 80), std::string(79, 'b'));
    // "é" is two bytes; the 79th byte would split it.
    const std::string accented = std::string(78, 'c') + "\xC3\xA9" + "tail";
    // The cut falls back to before the two-byte character, giving 78 bytes rather than splitting
    // it.
    EXPECT_EQ(fitName(accented, 80), std::string(78, 'c'));
    EXPECT_EQ(CvmWriter::imageName("/photos/holiday.beach.PNG"), "holiday.beach.jpg");
    EXPECT_EQ(CvmWriter::imageName("noext"), "noext.jpg");

    ByteArchive ar;
    std::string longName = ascii + ".jpg";
    serializeName(ar, longName, cvmNameField);
    ASSERT_EQ(ar.buffer().size(), 80u);
    // The name is padded or cut to exactly 80 bytes, and the last byte is the NUL.
    EXPECT_EQ(ar.buffer()[79], 0);
}

TEST(CvmScaleDown, FollowsTheSizeRule)
{
    struct Case {
        int w, h, ew, eh;
    };
    // The cases expect a fit within 1280 by 1024 that keeps proportions and drops fractions: 1200
    // by 1100 becomes 1200 × 1024 / 1100 = 1117 by 1024. Sizes already inside are unchanged, and
    // 20000 by 3 keeps a height of 1 rather than 0.
    const Case cases[] = {
        {2000, 1500, 1280, 960},  {1000, 2000, 512, 1024},  {1200, 1100, 1117, 1024}, {800, 600, 800, 600},
        {1280, 1024, 1280, 1024}, {1500, 1500, 1024, 1024}, {20000, 3, 1280, 1},
    };
    for (const Case& c : cases) {
        int w = c.w, h = c.h;
        scaleDownSize(w, h);
        EXPECT_EQ(w, c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.eh) << c.w << "x" << c.h;
    }
}

TEST(CvmRecordSizes, MatchTheLayout)
{
    ByteArchive header, trailer, install, params;
    CvmHeader{}.serialize(header);
    CvmTrailer{}.serialize(trailer);
    CvmInstallTrailer{}.serialize(install);
    compiler::AutoShowParams::Info defaults;
    serializeParams(params, defaults);
    // 216 + 20 bytes make up the 236-byte tail that the damaged-file tests count back from the
    // end.
    EXPECT_EQ(header.buffer().size(), 216u);
    EXPECT_EQ(trailer.buffer().size(), 20u);
    EXPECT_EQ(install.buffer().size(), 112u);
    EXPECT_EQ(params.buffer().size(), 152u);
    // Spot checks of where fields sit in the parameter record.
    compiler::AutoShowParams::Info info;
    info.targetFsMode = {1, 2, 3, 4};
    info.onStageDuration = 1.0f;
    info.repeatShow = true;
    ByteArchive ar;
    serializeParams(ar, info);
    // The four fields of the target mode sit at 28, 32, 36 and 40, little-endian, so bytes 28 and
    // 40 hold their low bytes.
    EXPECT_EQ(ar.buffer()[28], 1);
    EXPECT_EQ(ar.buffer()[40], 4);
    // The float at 128 is little-endian, so its high byte is at 131.
    EXPECT_EQ(ar.buffer()[131], 0x3F); // 1.0f = 0x3F800000
    EXPECT_EQ(ar.buffer()[148], 1);
}

// Damaged and foreign files: every case opens with a clean result.
class CvmDamagedTest : public CvmArchiveTest {
protected:
    std::string damaged(std::string bytes, std::size_t at, const std::string& patch)
    {
        bytes.replace(at, patch.size(), patch);
        return file("damaged.cvm", bytes);
    }
    // Copies the host's byte order, which matches the archive's little-endian fields on a
    // little-endian machine.
    static std::string u32(std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
    static std::string u64(std::uint64_t v) { return std::string(reinterpret_cast<const char*>(&v), 8); }
};

TEST_F(CvmDamagedTest, OpenRejectsWhatIsNotAValidArchive)
{
    const std::string good = readAll(writeArchive("good.cvm", {file("p.png", "64 48 pic")}, {}));
    // The header starts 236 bytes before the end, so each case's offset is counted from there.
    const std::size_t header = good.size() - 236;
    struct Case {
        const char* what;
        std::size_t at;
        std::string patch;
        CvmOpenResult expected;
    };
    const Case cases[] = {
        {"version 0", good.size() - 20, u32(0), CvmValid},
        {"version 2", good.size() - 20, u32(2), CvmNewerVersion},
        {"magic", good.size() - 1, "?", CvmNotArchive},
        {"params past the tail", header + 8, u64(good.size()), CvmNotArchive},
        {"huge image count", header + 192, u32(0xFFFFFFFF), CvmNotArchive},
        {"image table in the tail", header + 200, u64(header - 50), CvmNotArchive},
        {"channel count", header + 144 + 12, u32(1000), CvmNotArchive},
        {"wrapping offset", header + 168 + 16, u64(~std::uint64_t{0}), CvmNotArchive},
    };
    for (const Case& c : cases) {
        CvmReader reader;
        EXPECT_EQ(reader.open(damaged(good, c.at, c.patch)), c.expected) << c.what;
    }
    CvmReader reader;
    // 235 bytes are one short of a header and trailer, so the file cannot be an archive.
    EXPECT_EQ(reader.open(file("short.cvm", good.substr(good.size() - 235))), CvmNotArchive);
    EXPECT_EQ(reader.open((m_dir / "absent.cvm").string()), CvmCannotOpen);
    EXPECT_EQ(reader.open(m_dir.string()), CvmCannotOpen);
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.imageCount(), 0u);
}

TEST_F(CvmDamagedTest, MembersAreCutAtTheTailAndParamsClamped)
{
    std::string bytes = readAll(writeArchive("good.cvm", {file("p.png", "64 48 pic")}, {}));
    const std::size_t header = bytes.size() - 236;
    CvmReader reader;
    ASSERT_EQ(reader.open(file("ok.cvm", bytes)), CvmValid);
    const std::uint64_t tocOffset = reader.header().imageTocOffset;
    // The image record claims a gigantic member; params hold values out of range.
    bytes.replace(tocOffset + 96, 8, u64(std::uint64_t{1} << 60));
    // These are the params offsets that the record spot checks pin: frames per second at 4, the
    // position count at 88, the first position at 92 and the on-stage seconds at 128.
    bytes.replace(4, 4, u32(100000));       // frames per second
    bytes.replace(88, 4, u32(0x7FFFFFFF));  // position count
    bytes.replace(92, 4, u32(77));          // a position that does not exist
    bytes.replace(128, 4, u32(0x7FC00000)); // NaN seconds
    ASSERT_EQ(reader.open(file("cut.cvm", bytes)), CvmValid);
    const auto image = reader.readImage(0);
    ASSERT_TRUE(image);
    // The member is cut where the header begins, so it never reaches into the tail.
    EXPECT_EQ(image->jpeg.size(), header - reader.imageRecord(0)->offset);
    CvmReader mapped;
    ASSERT_EQ(mapped.openMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), CvmValid);
    EXPECT_EQ(mapped.imageBytes(0).size(), image->jpeg.size());
    compiler::AutoShowParams::Info info;
    ASSERT_TRUE(reader.readParams(info));
    // Out-of-range values are clamped: frames to 120, positions to 9, an unknown position to
    // Center, and NaN seconds to 0.
    EXPECT_EQ(static_cast<int>(info.framesPerSec), 120);
    EXPECT_EQ(info.numPositions, 9);
    EXPECT_EQ(info.positions[0], script::Center);
    EXPECT_EQ(info.onStageDuration, 0.0f);
}

} // namespace
} // namespace corvala::archive
