// The files the command line writes and reads, checked against their format
// descriptions with bytes and style files made by hand.

#include "base/TempFolder.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/PngWriter.h"
#include "tools/testing/CliRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace corvala::cli {
namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

Bytes readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Bytes le32(std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    return {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16), static_cast<char>(u >> 24)};
}

QJsonObject json(const std::string& line)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
}

class FileFormatsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_dir.path().empty());
        ::setenv("XDG_CONFIG_HOME", m_dir.file("config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", m_dir.file("data").c_str(), 1);
        render::PixelBuffer pixels;
        pixels.allocate(40, 30);
        std::fill(pixels.rgba.begin(), pixels.rgba.end(), std::uint8_t{70});
        ASSERT_TRUE(render::writePng(m_dir.file("a.png"), pixels));
    }
    CliRun run(const std::vector<std::string>& args) { return runCliIn(m_dir.path(), args); }
    std::string style(const std::string& name, const std::string& lines)
    {
        std::ofstream(m_dir.file(name), std::ios::binary) << "[General]\r\nName=" << name << "\r\n" << lines;
        return name;
    }

    base::TempFolder m_dir;
};

// Field 2 is the full path the file was written under; a project opened by
// another name for the same place is not written again.
TEST_F(FileFormatsTest, AProjectStoresTheFullPathItWasWrittenUnder)
{
    ASSERT_EQ(run({"project-new", "a.png", "--out", "rel.cpj"}).status, 0);
    const std::string full = m_dir.file("rel.cpj");
    const Bytes bytes = readAll(full);
    EXPECT_EQ(bytes.substr(0, 5 + full.size()), le32(1) + static_cast<char>(full.size()) + full);

    const auto written = fs::last_write_time(full);
    ASSERT_EQ(run({"project-info", "./rel.cpj"}).status, 0);
    EXPECT_EQ(readAll(full), bytes);
    EXPECT_EQ(fs::last_write_time(full), written);
}

// A new project's channels repeat at -900, in the project file and in the
// archive made without a project.
TEST_F(FileFormatsTest, NewProjectChannelsRepeatAtMinusNineHundred)
{
    ASSERT_EQ(run({"project-new", "--allow-empty", "--out", "empty.cpj"}).status, 0);
    // The tail of a project without audio: each channel's COUNT 0, balance 0,
    // volume -900, repeat 1; then colour, type, layout, an empty image path and
    // the kept aspect.
    const Bytes channel = Bytes(2, '\0') + le32(0) + le32(-900) + le32(1);
    const Bytes tail = channel + channel + le32(0) + le32(0) + le32(0) + Bytes(1, '\0') + le32(1);
    const Bytes project = readAll(m_dir.file("empty.cpj"));
    ASSERT_GT(project.size(), tail.size());
    EXPECT_EQ(project.substr(project.size() - tail.size()), tail);

    ASSERT_EQ(run({"export", "--allow-empty", "--out", "empty.cvm", "--quiet"}).status, 0);
    // 400 bytes: parameters, background, then the header at 164 whose channel
    // records (repeat, volume, balance, count, table offset) start at 144.
    const Bytes archive = readAll(m_dir.file("empty.cvm"));
    ASSERT_EQ(archive.size(), 400u);
    const Bytes info = le32(1) + le32(-900) + le32(0) + le32(0) + le32(164) + le32(0);
    EXPECT_EQ(archive.substr(164 + 144, 24), info);
    EXPECT_EQ(archive.substr(164 + 168, 24), info);
}

// Archive pictures are complete JFIF files.
TEST_F(FileFormatsTest, ArchivePicturesCarryTheJfifSegment)
{
    ASSERT_EQ(run({"export", "a.png", "--out", "show.cvm", "--quiet"}).status, 0);
    const CliRun info = run({"archive-info", "--json", "show.cvm"});
    ASSERT_EQ(info.status, 0) << info.err;
    ASSERT_EQ(info.out.size(), 1u);
    const QJsonObject image = json(info.out[0])["images"].toArray().at(0).toObject();
    const Bytes archive = readAll(m_dir.file("show.cvm"));
    const Bytes member = archive.substr(static_cast<std::size_t>(image["offset"].toInteger()),
                                        static_cast<std::size_t>(image["size"].toInteger()));
    EXPECT_EQ(member.substr(0, 20), Bytes("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20));
}

// A style file's group size is taken as read, beyond the nine of the editing
// page: the first group of a show is on stage together at its first frame.
TEST_F(FileFormatsTest, AStyleFilesGroupSizeIsTakenAsRead)
{
    const struct {
        int group;
        std::size_t onStage;
    } cases[] = {{12, 12}, {1000, 14}};
    for (const auto& c : cases) {
        const std::string file = style("group" + std::to_string(c.group) + ".qst",
                                       "[TransitionIn]\r\nPop=1\r\nDelay=2\r\nDuration=1\r\nNumImagesPerInterval=" +
                                           std::to_string(c.group) + "\r\n[OnScreen]\r\nCenter=1\r\nDuration=1\r\n");
        std::vector<std::string> args{"simulate", "--style", file, "--stage", "100x100", "--frames", "1"};
        for (int i = 0; i < 14; ++i) {
            args.insert(args.end(), {"--picture", "10x10"});
        }
        const CliRun simulated = run(args);
        ASSERT_EQ(simulated.status, 0) << simulated.err;
        ASSERT_EQ(simulated.out.size(), 2u);
        EXPECT_EQ(static_cast<std::size_t>(json(simulated.out[1])["onstage"].toArray().size()), c.onStage) << c.group;
    }
}

// The size limits are unsigned: a negative number is a limit beyond any picture,
// not a limit of 0 that would draw it at size 0.
TEST_F(FileFormatsTest, AStyleFilesSizeLimitsAreUnsigned)
{
    const struct {
        const char* scaling;
        double scale;
    } cases[] = {
        {"ScaleType=pixel\r\nMaxWidth=-1\r\nMaxHeight=-20\r\n", 1.0},
        {"ScaleType=pixel\r\nMaxWidth=-1\r\nMaxHeight=300\r\n", 0.5},
        {"ScaleType=pixel\r\nMaxWidth=0\r\nMaxHeight=0\r\n", 0.0},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string file =
            style("limits" + std::to_string(++n) + ".qst", std::string("[Scaling]\r\n") + c.scaling);
        const CliRun simulated =
            run({"simulate", "--style", file, "--stage", "2000x2000", "--picture", "800x600", "--frames", "0"});
        ASSERT_EQ(simulated.status, 0) << simulated.err;
        const QJsonArray actor = json(simulated.out.at(0))["actors"].toArray().at(0).toArray();
        EXPECT_DOUBLE_EQ(actor.at(3).toDouble(), c.scale) << c.scaling;
    }
}

// The styles command lists the built-in styles and those of the user's styles
// folder, which --style then finds by name.
TEST_F(FileFormatsTest, UserStylesAreListedAndFoundByName)
{
    fs::create_directories(m_dir.file("data/Corvala/styles"));
    std::ofstream(m_dir.file("data/Corvala/styles/qst00000.qst"), std::ios::binary)
        << "[General]\r\nName=My Twelve\r\nDescription=Twelve at once.\r\n[TransitionIn]\r\nNumImagesPerInterval=12\r\n"
           "[OnScreen]\r\nCenter=1\r\n";
    const CliRun listed = run({"styles"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    ASSERT_EQ(listed.out.size(), 45u);
    EXPECT_EQ(listed.out[0].rfind("Slide Show\tbuilt-in\t", 0), 0u);
    EXPECT_EQ(listed.out[44], "My Twelve\tuser\tTwelve at once.");

    const CliRun asJson = run({"styles", "--json"});
    ASSERT_EQ(asJson.status, 0);
    const QJsonArray styles = json(asJson.out.at(0))["styles"].toArray();
    ASSERT_EQ(styles.size(), 45);
    EXPECT_EQ(styles.at(44).toObject()["file"].toString().toStdString(),
              m_dir.file("data/Corvala/styles/qst00000.qst"));

    ASSERT_EQ(run({"project-new", "a.png", "--style", "My Twelve", "--out", "p.cpj"}).status, 0);
    const CliRun info = run({"project-info", "p.cpj"});
    EXPECT_NE(std::find(info.out.begin(), info.out.end(), "style: My Twelve"), info.out.end());
}

// A style file is anybody's text: its name and description reach the terminal
// with their control bytes escaped, and the JSON holds the same words.
TEST_F(FileFormatsTest, UserStyleTextIsShownEscaped)
{
    fs::create_directories(m_dir.file("data/Corvala/styles"));
    std::ofstream(m_dir.file("data/Corvala/styles/qst00000.qst"), std::ios::binary)
        << "[General]\r\nName=Red\x1b[31m\r\nDescription=Clears\x1b[2J\x07 the screen.\r\n";
    const CliRun listed = run({"styles"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out.back(), "Red\\x1b[31m\tuser\tClears\\x1b[2J\\x07 the screen.");
    const CliRun asJson = run({"styles", "--json"});
    ASSERT_EQ(asJson.status, 0);
    const QJsonObject style = json(asJson.out.at(0))["styles"].toArray().last().toObject();
    EXPECT_EQ(style["name"].toString().toStdString(), "Red\\x1b[31m");
    EXPECT_EQ(style["description"].toString().toStdString(), "Clears\\x1b[2J\\x07 the screen.");
}

} // namespace
} // namespace corvala::cli
