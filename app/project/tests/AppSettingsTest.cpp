/*
 * Tests the application settings. A first read stores every default. Values that were deleted or
 * stored as the wrong kind come back with their defaults while the others keep theirs. Setters
 * write through at once. Image extensions are matched anywhere in a name. Show parameters survive
 * a round trip with exact float bits. Out-of-range values are clamped. The position list parser
 * stops at the first empty piece and takes at most nine.
 */
#include "app/project/tests/SettingsFixture.h"

#include <algorithm>
#include <cstring>

namespace corvala::app::testing {
namespace {

using Settings = SettingsFixture;

std::uint32_t stored(const char* name)
{
    // Starts from a value that is not among the expected defaults, so a read that leaves it
    // untouched shows up as a mismatch.
    std::uint32_t v = 0xDEADBEEF;
    RegistryStore::readDword(name, v);
    return v;
}

std::string storedText(const char* name)
{
    std::string text = "<missing>";
    RegistryStore::readString(name, text);
    return text;
}

TEST_F(Settings, FirstReadCreatesEveryValueWithItsDefault)
{
    // Creating the instance is what writes the defaults checked below.
    AppSettings::instance();
    const struct {
        const char* name;
        std::uint32_t value;
    } dwords[] = {
        {"thmThumbSize", 100}, {"dispFileName", 1},   {"dispRecordNum", 0}, {"dispPosId", 0},   {"rmvInvalid", 1},
        {"defRecursFldrs", 0}, {"srtAsc", 1},         {"srtType", 0},       {"wnShowLeft", 40}, {"wnShowTop", 40},
        {"wnShowWidth", 500},  {"wnShowHeight", 500}, {"startTip", 1},      {"nextTip", 0},     {"fntHeight", 14},
        {"fntWeight", 400},    {"fntItalic", 0},      {"fntUnderline", 0},  {"fntStrike", 0},   {"fntColor", 0},
        {"ssType", 0},         {"ssSize", 75},        {"ssInstall", 0},
    };
    for (const auto& d : dwords) {
        EXPECT_TRUE(RegistryStore::contains(d.name)) << d.name;
        EXPECT_EQ(stored(d.name), d.value) << d.name;
    }
    EXPECT_EQ(storedText("fntFace"), "Arial");
    EXPECT_EQ(storedText("ssOutputPath"), "");
    const std::string inst = AppSettings::defaultInstPath();
    EXPECT_EQ(storedText("instPath"), inst);
    for (const char* name : {"lastImageFolder", "lastAudioFolder", "lastProjectFolder"}) {
        EXPECT_EQ(storedText(name), inst) << name;
    }
    const script::Rect rect = AppSettings::instance().windowRect();
    // The rectangle is built from left, top, width and height: 40 + 500 gives right and bottom of
    // 540.
    EXPECT_EQ(rect, (script::Rect{40, 40, 540, 540}));
}

TEST_F(Settings, ADeletedValueComesBackWithItsDefaultWhileOthersKeepTheirs)
{
    AppSettings::instance().setThumbSize(160);
    AppSettings::instance().setRmvInvalid(false);
    // Destroying the instance makes the next instance() read the store again.
    AppSettings::destroy();
    RegistryStore::remove("thmThumbSize");

    AppSettings& settings = AppSettings::instance();
    // Only the removed value returns to its default and is written back; rmvInvalid keeps false.
    EXPECT_EQ(settings.getThumbSize(), 100);
    EXPECT_EQ(stored("thmThumbSize"), 100u);
    EXPECT_FALSE(settings.getRmvInvalid());
}

TEST_F(Settings, AValueOfTheWrongKindIsReplacedByTheDefault)
{
    // A string where a number is expected counts as invalid and is overwritten by 14.
    RegistryStore::writeString("fntHeight", "tall");
    EXPECT_EQ(AppSettings::instance().getFont().height, 14);
    EXPECT_EQ(stored("fntHeight"), 14u);
}

TEST_F(Settings, SettersWriteThroughAtOnce)
{
    AppSettings& settings = AppSettings::instance();
    settings.setWindowRect(script::Rect{10, 20, 310, 220});
    settings.setLastProjectFolderFromPath("/home/ann/shows/trip.cpj");
    AppSettings::LogFont font;
    font.height = 18;
    font.italic = true;
    font.faceName = "DejaVu Sans";
    settings.setFont(font);

    // The rectangle {10, 20, 310, 220} is stored as a width of 300 and a height of 200.
    EXPECT_EQ(stored("wnShowWidth"), 300u);
    EXPECT_EQ(stored("wnShowHeight"), 200u);
    AppSettings::destroy();
    AppSettings& again = AppSettings::instance();
    EXPECT_EQ(again.windowRect(), (script::Rect{10, 20, 310, 220}));
    // Only the folder part of the path is kept, with its trailing slash.
    EXPECT_EQ(again.getLastProjectFolder(), "/home/ann/shows/");
    EXPECT_EQ(again.getFont().height, 18);
    EXPECT_TRUE(again.getFont().italic);
    EXPECT_EQ(again.getFont().faceName, "DejaVu Sans");
}

TEST_F(Settings, LastFoldersDefaultToTheStoredInstallationFolder)
{
    RegistryStore::writeString("instPath", "/opt/corvala/");
    AppSettings& settings = AppSettings::instance();
    EXPECT_EQ(settings.getLastImageFolder(), "/opt/corvala/");
    EXPECT_EQ(settings.getLastAudioFolder(), "/opt/corvala/");
    EXPECT_EQ(settings.getLastProjectFolder(), "/opt/corvala/");
}

TEST_F(Settings, ImageTypeTestFindsAnExtensionAnywhereInTheName)
{
    const AppSettings& settings = AppSettings::instance();
    for (const char* extension : {".jpg", ".bmp", ".gif", ".jpeg", ".png", ".tif", ".tiff", ".webp", ".heic"}) {
        EXPECT_NE(std::find(settings.getImageExtensions().begin(), settings.getImageExtensions().end(), extension),
                  settings.getImageExtensions().end())
            << extension;
    }
    const struct {
        const char* path;
        bool image;
    } cases[] = {
        {"/p/a.jpg", true},      {"/p/A.JPG", true},      {"/p/holiday.jpg.txt", true},
        {"/p/scan.tiff", true},  {"/p/notes.txt", false}, {"/p/jpg", false},
        {"/p.png/readme", true}, {"/p/phone.HEIC", true}, {"/p/web.webp", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settings.isImageFile(c.path), c.image) << c.path;
    }
}

TEST_F(Settings, RememberedShowParamsKeepFloatBitsAndPositions)
{
    compiler::AutoShowParams::Info info;
    info.framesPerSec = 30;
    info.margin = 7;
    info.transInDelay = 4.1f;
    info.onStageDuration = 0.3f;
    info.transOutDuration = 1.25f;
    info.randomOrder = true;
    info.numPositions = 3;
    info.positions[0] = script::TopLeft;
    info.positions[1] = script::BottomRight;
    info.positions[2] = script::TopCenter;
    AppSettings::instance().writeShowParams(info);

    // Positions are stored as numbers in order, each followed by "|".
    EXPECT_EQ(storedText("posList"), "5|8|1|");
    float f = 4.1f;
    std::uint32_t bits = 0;
    // Floats are stored as their raw 32 bits, so 4.1f reads back exactly.
    std::memcpy(&bits, &f, 4);
    EXPECT_EQ(stored("transInDelay"), bits);

    compiler::AutoShowParams::Info back;
    AppSettings::instance().readShowParams(back);
    EXPECT_EQ(static_cast<int>(back.framesPerSec), 30);
    EXPECT_EQ(static_cast<int>(back.margin), 7);
    EXPECT_EQ(back.transInDelay, 4.1f);
    EXPECT_EQ(back.onStageDuration, 0.3f);
    EXPECT_EQ(back.transOutDuration, 1.25f);
    EXPECT_TRUE(back.randomOrder);
    ASSERT_EQ(back.numPositions, 3);
    EXPECT_EQ(back.positions[0], script::TopLeft);
    EXPECT_EQ(back.positions[2], script::TopCenter);
}

TEST_F(Settings, RememberedValuesOutOfRangeAreBroughtIntoRange)
{
    // fps 500 is clamped to 120 and margin 4000 to 100.
    RegistryStore::writeDword("fps", 500);
    RegistryStore::writeDword("margin", 4000);
    compiler::AutoShowParams::Info info;
    AppSettings::instance().readShowParams(info);
    EXPECT_EQ(static_cast<int>(info.framesPerSec), 120);
    EXPECT_EQ(static_cast<int>(info.margin), 100);
}

// "3||4|" stops at the empty piece and gives {3}. Eleven pieces yield only the first nine. In
// "x|2|99|" the pieces "x" and "99" are dropped, but parsing goes on, giving {2}.
TEST(PosList, ParsesUpToTheFirstEmptyPieceAndAtMostNine)
{
    const struct {
        const char* text;
        std::vector<int> positions;
    } cases[] = {
        {"1|2|", {1, 2}},
        {"5|8|1|", {5, 8, 1}},
        {"", {}},
        {"3||4|", {3}},
        {"0|1|2|3|4|5|6|7|8|0|1|", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"x|2|99|", {2}},
    };
    for (const auto& c : cases) {
        compiler::AutoShowParams::Info info;
        AppSettings::parsePosList(c.text, info);
        std::vector<int> got(info.positions.begin(), info.positions.begin() + info.numPositions);
        EXPECT_EQ(got, c.positions) << c.text;
    }
}

} // namespace
} // namespace corvala::app::testing
