/*
 * Tests the table that ties each Setting to a stored key. A settings file in the earlier layout is
 * read into AppSettings and checked through the getters and readShowParams. Writing every value
 * back must reproduce that file, except for the two lines clamped on read. Other tests check that
 * the first reads create every key of settingsTable, and that out-of-range stored numbers are
 * clamped on read and on set while the store keeps what it had. SettingsFixture gives each test an
 * empty store folder and destroys the AppSettings singleton around it, so the first instance() in
 * each test reads from that store.
 */
#include "app/project/tests/SettingsFixture.h"

#include <bit>
#include <filesystem>
#include <string_view>

namespace corvala::app::testing {
namespace {

using Info = compiler::AutoShowParams::Info;

// A settings file as the program wrote it before its settings became a table,
// with a value other than the default under every key: negative numbers stored as
// their DWORD, reals as their bits, a face name that needs quoting.
constexpr std::string_view EarlierFile = R"([General]
defRecursFldrs=1
dispFileName=0
dispPosId=1
dispRecordNum=1
fntColor=4294967295
fntFace="Déjà Vu, \"Sans\" = x;y"
fntHeight=4294967285
fntItalic=1
fntStrike=1
fntUnderline=0
fntWeight=700
fps=11
imgQuality=2
instPath=/opt/c orvala/
lastAudioFolder=
lastImageFolder=/home/ann/pics/
lastProjectFolder=./
margin=99
nextTip=12
onStageTime=228737632
posList=8|0|5|0|
randomPlace=1
rmvInvalid=0
saverIdleSeconds=600
srtAsc=0
srtType=3
ssInstall=1
ssOutputPath=/home/ann/shows/beach.scr
ssSize=60
ssType=2
stScaleMaxHeight=70000
stScaleMaxWidth=4294967293
stScaleType=8
startTip=0
thmThumbSize=4294967289
transInDelay=1082340147
transInDuration=2147483648
transOutDelay=1114505216
wnShowHeight=2000
wnShowLeft=4294967291
wnShowTop=7
wnShowWidth=1005
)";

class SettingsTableTest : public SettingsFixture {
protected:
    // Path of the store file, taken from RegistryStore after the fixture has set its folder.
    std::string storeFile() const { return RegistryStore::fileName(); }
    // Replaces the first occurrence of line. The ASSERT returns only from this helper, so the
    // caller goes on with an unchanged file and fails its own comparison.
    static void replaceLine(std::string& file, std::string_view line, std::string_view by)
    {
        const std::size_t at = file.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        file.replace(at, line.size(), by);
    }
};

TEST_F(SettingsTableTest, AFileOfEarlierVersionsReadsAndIsWrittenBackByteForByte)
{
    // The store file may lie in a folder not yet created under the fixture's folder.
    std::filesystem::create_directories(std::filesystem::path(storeFile()).parent_path());
    writeBytes(storeFile(), EarlierFile);

    AppSettings& settings = AppSettings::instance();
    // thmThumbSize holds 4294967289, the DWORD of -7, which is below the minimum of 25 that the
    // clamping test shows.
    EXPECT_EQ(settings.getThumbSize(), 25) << "clamped when read";
    EXPECT_FALSE(settings.getDispFileName());
    EXPECT_TRUE(settings.getDispRecordNum());
    EXPECT_TRUE(settings.getDispPosId());
    EXPECT_FALSE(settings.getRmvInvalid());
    EXPECT_TRUE(settings.getDefRecursFldrs());
    EXPECT_FALSE(settings.getSortAscending());
    EXPECT_EQ(settings.getSortType(), 3);
    // wnShowLeft 4294967291 is -5. The rect's right is left plus width, -5 + 1005 = 1000, and its
    // bottom is top plus height, 7 + 2000 = 2007.
    EXPECT_EQ(settings.windowRect(), (script::Rect{-5, 7, 1000, 2007}));
    EXPECT_FALSE(settings.getStartTip());
    EXPECT_EQ(settings.getNextTip(), 12);
    const AppSettings::LogFont font = settings.getFont();
    // fntHeight 4294967285 is the DWORD of -11.
    EXPECT_EQ(font.height, 11) << "a character height is read as its pixels";
    EXPECT_EQ(font.weight, 700);
    EXPECT_TRUE(font.italic);
    EXPECT_FALSE(font.underline);
    EXPECT_TRUE(font.strikeOut);
    // The stored face name comes back unquoted, with its escaped quotes restored and é and à as
    // UTF-8.
    EXPECT_EQ(font.faceName, "D\xC3\xA9j\xC3\xA0 Vu, \"Sans\" = x;y");
    EXPECT_EQ(settings.getFontColor(), 0xFFFFFFFFu);
    EXPECT_EQ(settings.getInstPath(), "/opt/c orvala/");
    EXPECT_EQ(settings.getLastImageFolder(), "/home/ann/pics/");
    EXPECT_EQ(settings.getLastAudioFolder(), "");
    EXPECT_EQ(settings.getLastProjectFolder(), "./");
    EXPECT_EQ(settings.getDword(Setting::SsType), 2u);
    EXPECT_EQ(settings.getDword(Setting::SsSize), 60u);
    EXPECT_TRUE(settings.getFlag(Setting::SsInstall));
    EXPECT_EQ(settings.getText(Setting::SsOutputPath), "/home/ann/shows/beach.scr");
    EXPECT_EQ(settings.getDword(Setting::SaverIdleSeconds), 600u);

    Info info;
    settings.readShowParams(info);
    // imgQuality=2 in the file.
    EXPECT_EQ(info.imageQuality, compiler::AutoShowTypes::BestQuality);
    EXPECT_EQ(static_cast<int>(info.framesPerSec), 11);
    EXPECT_EQ(static_cast<int>(info.margin), 99);
    // Reals are read as the float whose bits the stored DWORD holds.
    EXPECT_EQ(info.transInDelay, 4.1f);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(info.transInDuration), 0x80000000u); // -0.0 kept
    // stScaleType 8, stScaleMaxWidth 4294967293 read as -3, and stScaleMaxHeight 70000.
    EXPECT_EQ(info.staticScaleOptions, (compiler::AutoShowTypes::StaticScaleOptions{8, -3, 70000}));
    EXPECT_TRUE(info.randomOrder);
    EXPECT_EQ(info.onStageDuration, 1e-30f);
    // posList 8|0|5|0| gives four positions, one per bar-ended field.
    ASSERT_EQ(info.numPositions, 4);
    EXPECT_EQ(info.positions[0], script::BottomRight);
    EXPECT_EQ(info.positions[2], script::TopLeft);
    EXPECT_EQ(info.transOutDuration, 59.5f);
    // Reading alone must leave the file's bytes as they were.
    EXPECT_EQ(readBytes(storeFile()), EarlierFile) << "reading changed the file";

    // Every value written anew gives the same bytes, but for the two that were
    // clamped when read.
    std::filesystem::remove(storeFile());
    // Each value is written back as read, so thumb size and font height now store their clamped
    // values.
    settings.setThumbSize(settings.getThumbSize());
    settings.setDispFileName(settings.getDispFileName());
    settings.setDispRecordNum(settings.getDispRecordNum());
    settings.setDispPosId(settings.getDispPosId());
    settings.setRmvInvalid(settings.getRmvInvalid());
    settings.setDefRecursFldrs(settings.getDefRecursFldrs());
    settings.setSortAscending(settings.getSortAscending());
    settings.setSortType(settings.getSortType());
    settings.setWindowRect(settings.windowRect());
    settings.setStartTip(settings.getStartTip());
    settings.setNextTip(settings.getNextTip());
    settings.setFont(settings.getFont());
    settings.setFontColor(settings.getFontColor());
    settings.setInstPath(settings.getInstPath());
    settings.setLastImageFolder(settings.getLastImageFolder());
    settings.setLastAudioFolder(settings.getLastAudioFolder());
    settings.setLastProjectFolder(settings.getLastProjectFolder());
    // The wizard settings go through the generic setters by id.
    for (Setting id : {Setting::SsType, Setting::SsSize}) {
        settings.setDword(id, settings.getDword(id));
    }
    settings.setFlag(Setting::SsInstall, settings.getFlag(Setting::SsInstall));
    settings.setText(Setting::SsOutputPath, settings.getText(Setting::SsOutputPath));
    settings.setSaverIdleSeconds(settings.getSaverIdleSeconds());
    // Writes the show keys, the reals among them stored as their bits.
    settings.writeShowParams(info);
    // Only the two negative values that reading clamped differ from the original: -11 becomes 11
    // and -7 becomes 25.
    std::string clamped(EarlierFile);
    replaceLine(clamped, "fntHeight=4294967285", "fntHeight=11");
    replaceLine(clamped, "thmThumbSize=4294967289", "thmThumbSize=25");
    // A byte-for-byte match means key order, quoting and number forms are written exactly as
    // before.
    EXPECT_EQ(readBytes(storeFile()), clamped);
}

// A row whose value is never read would leave its key out of a new store.
TEST_F(SettingsTableTest, TheFirstReadsCreateEveryKeyOfTheTable)
{
    // Only instance() and readShowParams run, on an empty store; afterwards every row's key must
    // exist.
    Info info;
    AppSettings::instance().readShowParams(info);
    for (const SettingRow& row : settingsTable()) {
        EXPECT_TRUE(RegistryStore::contains(row.key)) << row.key;
    }
}

// Each case stores one out-of-range value and leaves the other two keys at their defaults:
// GoodQuality, 50 fps and margin 0. These three are clamped as unsigned, so 0xFFFFFFFF and
// 0x80000000 go to the top of the range, while fps 3 goes to MinFps.
TEST_F(SettingsTableTest, StoredNumbersOutsideTheirRangeAreBroughtToTheNearerEnd)
{
    const struct {
        const char* key;
        std::uint32_t stored;
        int quality, fps, margin;
    } cases[] = {
        {"imgQuality", 0xFFFFFFFFu, compiler::AutoShowTypes::BestQuality, 50, 0},
        {"fps", 3, compiler::AutoShowTypes::GoodQuality, compiler::AutoShowTypes::MinFps, 0},
        {"fps", 0x80000000u, compiler::AutoShowTypes::GoodQuality, compiler::AutoShowTypes::MaxFps, 0},
        {"margin", 0xFFFFFFFFu, compiler::AutoShowTypes::GoodQuality, 50, 100},
    };
    for (const auto& c : cases) {
        // Removing all three keys keeps an earlier case's stored value out of this one.
        RegistryStore::remove("imgQuality");
        RegistryStore::remove("fps");
        RegistryStore::remove("margin");
        RegistryStore::writeDword(c.key, c.stored);
        Info info;
        AppSettings::instance().readShowParams(info);
        EXPECT_EQ(info.imageQuality, c.quality) << c.key << " " << c.stored;
        EXPECT_EQ(static_cast<int>(info.framesPerSec), c.fps) << c.key << " " << c.stored;
        EXPECT_EQ(static_cast<int>(info.margin), c.margin) << c.key << " " << c.stored;
        std::uint32_t stored = 0;
        RegistryStore::readDword(c.key, stored);
        EXPECT_EQ(stored, c.stored) << "the stored value itself is left alone";
    }
}

// Windows take these values as they come: the table is the one place that keeps a
// stored value (an older version's, a hand edit's) within what they can show.
TEST_F(SettingsTableTest, TheProgramsOwnNumbersAreClampedWhenRead)
{
    // Here stored values are taken as signed, so 0xFFFFFFFF is -1 and goes to the bottom:
    // ThumbSize to 25, FontWeight to 100. Ranges shown are ThumbSize 25..250, SortType 0..3,
    // window size 100..32767, window position -32768..32767, FontHeight 6..72, FontWeight
    // 100..900, SsType at most 6 and SsSize 10..95. A negative FontHeight is read as its
    // magnitude, so -12 gives 12.
    const struct {
        Setting id;
        std::uint32_t stored;
        std::uint32_t read;
    } cases[] = {
        {Setting::ThumbSize, 24, 25},
        {Setting::ThumbSize, 251, 250},
        {Setting::ThumbSize, 0xFFFFFFFFu, 25}, // -1
        {Setting::SortType, 4, 3},
        {Setting::SortType, 0xFFFFFFFEu, 0},
        {Setting::WindowWidth, 99, 100},
        {Setting::WindowWidth, 0x80000000u, 100},
        {Setting::WindowHeight, 0, 100},
        {Setting::WindowHeight, 4000, 4000},
        {Setting::WindowWidth, 40000, 32767},
        {Setting::WindowLeft, 0xFFFFFF9Cu, 0xFFFFFF9Cu}, // -100: placed on a screen by the window
        {Setting::WindowLeft, 0x80000000u, 0xFFFF8000u}, // -32768
        {Setting::WindowTop, 0x7FFFFFFFu, 32767},
        {Setting::FontHeight, 5, 6},
        {Setting::FontHeight, 73, 72},
        {Setting::FontHeight, 0xFFFFFFF4u, 12}, // -12
        {Setting::FontHeight, 0x80000000u, 72},
        {Setting::FontWeight, 99, 100},
        {Setting::FontWeight, 901, 900},
        {Setting::FontWeight, 0xFFFFFFFFu, 100},
        {Setting::SsType, 7, 6}, // the command line's own kind is no wizard choice
        {Setting::SsSize, 9, 10},
        {Setting::SsSize, 96, 95},
    };
    for (const auto& c : cases) {
        // Destroying the singleton makes the next instance() read the value just stored.
        AppSettings::destroy();
        const SettingRow& row = settingRow(c.id);
        RegistryStore::writeDword(row.key, c.stored);
        EXPECT_EQ(AppSettings::instance().getDword(c.id), c.read) << row.key << "=" << c.stored;
        std::uint32_t stored = 0;
        RegistryStore::readDword(row.key, stored);
        EXPECT_EQ(stored, c.stored) << "the stored value itself is left alone";

        // A value set by the program is kept as a read would keep it.
        AppSettings::instance().setDword(c.id, c.stored);
        EXPECT_EQ(AppSettings::instance().getDword(c.id), c.read) << row.key << "=" << c.stored;
    }
}

} // namespace
} // namespace corvala::app::testing
