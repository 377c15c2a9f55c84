#include "app/gui/rules/AfterBuild.h"
#include "app/gui/rules/BuildReportRows.h"
#include "app/gui/rules/ExportWizardState.h"
#include "app/gui/rules/ShowKindTexts.h"
#include "app/project/RegistryStore.h"
#include "app/project/tests/SettingsFixture.h"

namespace corvala::gui {
namespace {

using app::AppSettings;
using app::BuilderTypes;
using app::RegistryStore;

class ExportWizardStateTest : public app::testing::SettingsFixture {
protected:
    static std::uint32_t stored(const char* key)
    {
        std::uint32_t value = 12345;
        RegistryStore::readDword(key, value);
        return value;
    }
    static std::string storedText(const char* key)
    {
        std::string text = "(none)";
        RegistryStore::readString(key, text);
        return text;
    }
};

// Where the first export goes: the folder the last one went to, else the
// project's, else home, never the folder the program happens to run in. The
// first export (no folder stored yet) makes a screen saver.
TEST_F(ExportWizardStateTest, StartsFromTheStoredKeysTheProjectAndHome)
{
    const struct {
        const char* storedFolder;
        const char* projectPath;
        const char* title;
        const char* outputPath;
        BuilderTypes::ShowKind kind;
    } cases[] = {
        {"", "", "Untitled", "/home/u/Untitled.scr", BuilderTypes::ScreenSaver},
        {"", "/shows/Holiday.cpj", "Holiday.cpj", "/shows/Holiday.scr", BuilderTypes::ScreenSaver},
        {"/out", "/shows/Holiday.cpj", "Holiday.cpj", "/out/Holiday.cvm", BuilderTypes::ArchiveMedia},
        {"/out/", "", "Untitled", "/out/Untitled.cvm", BuilderTypes::ArchiveMedia},
        {"", "/shows/Summer.2004.cpj", "Summer.2004.cpj", "/shows/Summer.2004.scr", BuilderTypes::ScreenSaver},
    };
    for (const auto& c : cases) {
        AppSettings::instance().setText(app::Setting::SsOutputPath, c.storedFolder);
        const ExportWizardState state(AppSettings::instance(), {c.projectPath, c.title}, "/home/u");
        EXPECT_EQ(state.outputPath(), c.outputPath) << c.projectPath;
        EXPECT_EQ(state.folder(), ExportWizardState::folderOf(c.outputPath)) << c.projectPath;
        EXPECT_EQ(state.kind(), c.kind) << c.storedFolder;
        EXPECT_EQ(state.quality(), 75);
        EXPECT_FALSE(state.install());
        EXPECT_FALSE(state.allowExtraction());
    }
}

// Values from an older version or a hand edit: a kind without a choice on the type
// page, a quality off the slider.
TEST_F(ExportWizardStateTest, StoredKeysOutOfRangeAreClamped)
{
    const struct {
        std::uint32_t type, size;
        BuilderTypes::ShowKind kind;
        int quality;
    } cases[] = {
        {7, 5, BuilderTypes::SelfInstalling, 10},
        {0xFFFFFFFF, 200, BuilderTypes::SelfInstalling, 95},
        {1, 40, BuilderTypes::ScreenSaver, 40},
    };
    for (const auto& c : cases) {
        AppSettings::destroy();
        RegistryStore::writeDword("ssType", c.type);
        RegistryStore::writeDword("ssSize", c.size);
        const ExportWizardState state(AppSettings::instance(), {"", "Untitled"}, "/home/u");
        EXPECT_EQ(state.kind(), c.kind) << c.type;
        EXPECT_EQ(state.quality(), c.quality) << c.size;
        EXPECT_TRUE(state.outputPath().endsWith(BuilderTypes::extension(c.kind)));
    }
}

TEST_F(ExportWizardStateTest, EachPageWritesItsKeyWhenLeft)
{
    ExportWizardState state(AppSettings::instance(), {"/shows/Holiday.cpj", "Holiday.cpj"}, "/home/u");
    state.leaveTypePage(BuilderTypes::SelfInstalling);
    EXPECT_EQ(stored("ssType"), 2u);
    state.leaveFilePage("/elsewhere/Party.exe");
    EXPECT_EQ(storedText("ssOutputPath"), "/elsewhere/");
    EXPECT_EQ(state.folder(), "/elsewhere/");
    state.leavePerfPage(35);
    EXPECT_EQ(stored("ssSize"), 35u);
    state.leaveFinishPage(true);
    EXPECT_EQ(stored("ssInstall"), 1u);

    // The next export starts where this one left off.
    AppSettings::destroy();
    const ExportWizardState next(AppSettings::instance(), {"/shows/Holiday.cpj", "Holiday.cpj"}, "/home/u");
    EXPECT_EQ(next.kind(), BuilderTypes::SelfInstalling);
    EXPECT_EQ(next.quality(), 35);
    EXPECT_TRUE(next.install());
    EXPECT_EQ(next.outputPath(), "/elsewhere/Holiday.exe");
}

// The file always ends in its kind's extension: a name typed for one kind follows
// a change of kind, a chosen or typed name gets it, a relative one is taken in the
// folder.
TEST_F(ExportWizardStateTest, TheFileNameFollowsTheKind)
{
    ExportWizardState state(AppSettings::instance(), {"/shows/Holiday.cpj", "Holiday.cpj"}, "/home/u");
    EXPECT_EQ(state.filePageText(), "/shows/Holiday.scr"); // a first export: a screen saver
    state.leaveFilePage("/shows/show.cvm");
    state.leaveTypePage(BuilderTypes::ScreenSaver);
    EXPECT_EQ(state.filePageText(), "/shows/show.scr");
    EXPECT_EQ(state.browsed("/pics/Beach.jpg"), "/pics/Beach.scr");
    EXPECT_EQ(state.browsed("/pics/Beach"), "/pics/Beach.scr");
    state.leaveFilePage("Typed.cvm");
    EXPECT_EQ(state.outputPath(), "/shows/Typed.scr");
    state.leaveFilePage("sub/../Other");
    EXPECT_EQ(state.outputPath(), "/shows/Other.scr");

    const struct {
        const char* path;
        const char* extension;
        const char* out;
    } cases[] = {
        {"/a/show.cvm", ".scr", "/a/show.scr"}, {"/a/show", ".exe", "/a/show.exe"},
        {"/a/SHOW.SCR", ".scr", "/a/SHOW.SCR"}, {"/a.b/show", ".cvm", "/a.b/show.cvm"},
        {"/a/v1.2.scr", ".scr", "/a/v1.2.scr"}, {"/a/v1.2", ".scr", "/a/v1.scr"},
        {"/a/.hidden", ".cvm", "/a/.cvm"},      {"show.exe", ".cvm", "show.cvm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExportWizardState::withExtension(c.path, c.extension), c.out) << c.path;
    }
    for (const char* text : {"", "/a/", "  ", "/a/..", "."}) {
        EXPECT_FALSE(ExportWizardState::namesFile(text)) << text;
    }
    EXPECT_TRUE(ExportWizardState::namesFile("a"));
}

TEST(ShowKindTextsTest, KindsOfferTheirOwnWords)
{
    const struct {
        BuilderTypes::ShowKind kind;
        const char* filter;
        const char* progress;
        const char* install;
        bool extraction;
    } cases[] = {
        {BuilderTypes::ArchiveMedia, "Corvala! Archive Media (*.cvm)",
         "Building CVM File:", "Automatically launch CVM file in Corvala! Player.", true},
        {BuilderTypes::ScreenSaver, "Screen Saver (*.scr)", "Building Screen Saver:", "Automatically install", false},
        {BuilderTypes::SelfInstalling, "Self Installing Screen Saver (*.exe)",
         "Building Screen Saver:", "Automatically install", false},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(showKindTexts(c.kind).filter, c.filter);
        EXPECT_STREQ(showKindTexts(c.kind).progress, c.progress);
        EXPECT_TRUE(installOfferText(c.kind).startsWith(c.install)) << c.kind;
        EXPECT_EQ(extractionOffered(c.kind), c.extraction);
        EXPECT_EQ(filePageSubtitle(c.kind).size() > 50, c.kind != BuilderTypes::ArchiveMedia);
    }
}

TEST(BuildReportRowsTest, TheLastItemBuiltComesFirst)
{
    using T = BuilderTypes;
    const std::vector<T::BuildRecordType> lines = {
        {"a.jpg", "/p/a.jpg", T::ResultSuccess, T::PictureItem},
        {"b.jpg", "/p/b.jpg", T::ResultNotAnImage, T::PictureItem},
        {"", "", T::ResultSuccess, T::DelayItem},
        {"", "", T::ResultNoFileName, T::SoundItem},
        {"song.ogg", "/m/song.ogg", T::ResultUnreadable, T::SoundItem},
    };
    const auto rows = buildReportRows(lines);
    const struct {
        BuildReportRow::Icon icon;
        const char* name;
        const char* comment;
        const char* path;
    } expected[] = {
        {BuildReportRow::Icon::Error, "song.ogg", "File does not exist or cannot be read", "/m/song.ogg"},
        {BuildReportRow::Icon::Error, "(no file name)", "The sound entry names no file", ""},
        {BuildReportRow::Icon::Success, "(delay)", "Success", ""},
        {BuildReportRow::Icon::Error, "b.jpg", "File does not exist or is not an image file", "/p/b.jpg"},
        {BuildReportRow::Icon::Success, "a.jpg", "Success", "/p/a.jpg"},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].icon, expected[i].icon) << i;
        EXPECT_EQ(rows[i].fileName, expected[i].name) << i;
        EXPECT_EQ(rows[i].comment, expected[i].comment) << i;
        EXPECT_EQ(rows[i].filePath, expected[i].path) << i;
    }
    // The three columns fill the list exactly: nothing is cut, no scroll bar.
    EXPECT_EQ(buildReportColumnWidths(601), (std::array<int, 3>{180, 240, 181}));
    EXPECT_EQ(buildReportColumnWidths(0), (std::array<int, 3>{0, 0, 0}));
}

TEST(AfterBuildTest, OnlyABuiltShowTheUserAskedForIsInstalledOrLaunched)
{
    using T = BuilderTypes;
    const struct {
        T::ShowKind kind;
        T::BuildStatus status;
        bool install;
        AfterBuild after;
    } cases[] = {
        {T::ScreenSaver, T::Built, true, AfterBuild::InstallSaver},
        {T::ScreenSaver, T::BuiltWithErrors, true, AfterBuild::InstallSaver},
        {T::SelfInstalling, T::Built, true, AfterBuild::StartProgram},
        {T::ArchiveMedia, T::BuiltWithErrors, true, AfterBuild::OpenArchive},
        {T::ScreenSaver, T::NotBuilt, true, AfterBuild::Nothing},
        {T::SelfInstalling, T::NotBuilt, true, AfterBuild::Nothing},
        {T::ArchiveMedia, T::NotBuilt, true, AfterBuild::Nothing},
        {T::ScreenSaver, T::Built, false, AfterBuild::Nothing},
        {T::ArchiveMedia, T::Built, false, AfterBuild::Nothing},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(afterBuild(c.kind, c.status, c.install), c.after) << c.kind << " " << c.status << " " << c.install;
    }
}

} // namespace
} // namespace corvala::gui
