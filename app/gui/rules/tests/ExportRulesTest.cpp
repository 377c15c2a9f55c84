/*
 * Tests the export wizard's state and the texts and follow-ups tied to each show kind.
 * ExportWizardState is built from the settings, the project's path and title, and a home folder.
 * It starts from the stored ssType, ssSize, ssOutputPath and ssInstall keys, and each leave*Page
 * call writes its own key back. A new state made after AppSettings::destroy() therefore shows what
 * the next export starts from. Separate cases check showKindTexts, the build report rows and their
 * column widths, and afterBuild's choice of what runs after a build.
 */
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
    // The value starts at 12345 so that a read which leaves it untouched shows as that number
    // rather than as 0.
    static std::uint32_t stored(const char* key)
    {
        std::uint32_t value = 12345;
        RegistryStore::readDword(key, value);
        return value;
    }
    // The same for text keys, with "(none)" as the starting text.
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
    // Only SsOutputPath changes between cases. An empty folder falls back to the project's folder,
    // then to the home folder passed last. The name is the title with its last extension swapped,
    // so "Summer.2004.cpj" becomes "Summer.2004.scr". "/out" and "/out/" give the same path.
    for (const auto& c : cases) {
        AppSettings::instance().setText(app::Setting::SsOutputPath, c.storedFolder);
        const ExportWizardState state(AppSettings::instance(), {c.projectPath, c.title}, "/home/u");
        EXPECT_EQ(state.outputPath(), c.outputPath) << c.projectPath;
        // folder() must equal the folder that folderOf takes from the output path.
        EXPECT_EQ(state.folder(), ExportWizardState::folderOf(c.outputPath)) << c.projectPath;
        EXPECT_EQ(state.kind(), c.kind) << c.storedFolder;
        // With no size or install key written in this loop, quality is 75 and both offers are off.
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
        {8, 5, BuilderTypes::VideoWebm, 10},
        {BuilderTypes::VideoMatroska, 50, BuilderTypes::VideoWebm, 50}, // the command line's kind
        {0xFFFFFFFF, 200, BuilderTypes::VideoWebm, 95},
        {1, 40, BuilderTypes::ScreenSaver, 40},
        // Codes stored before the Windows and video kinds keep their meaning.
        {2, 40, BuilderTypes::SelfInstalling, 40},
    };
    // destroy() drops the cached settings, so the new instance reads the keys just written. Sizes
    // clamp into 10..95: 5 becomes 10 and 200 becomes 95. Every unoffered or out-of-range type
    // code in the table reads as VideoWebm, Matroska included.
    for (const auto& c : cases) {
        AppSettings::destroy();
        RegistryStore::writeDword("ssType", c.type);
        RegistryStore::writeDword("ssSize", c.size);
        const ExportWizardState state(AppSettings::instance(), {"", "Untitled"}, "/home/u");
        EXPECT_EQ(state.kind(), c.kind) << c.type;
        EXPECT_EQ(state.quality(), c.quality) << c.size;
        // Whichever kind wins, the proposed path already ends in that kind's extension.
        EXPECT_TRUE(state.outputPath().endsWith(BuilderTypes::extension(c.kind)));
    }
}

TEST_F(ExportWizardStateTest, EachPageWritesItsKeyWhenLeft)
{
    ExportWizardState state(AppSettings::instance(), {"/shows/Holiday.cpj", "Holiday.cpj"}, "/home/u");
    // The kind is stored as its code, 2 for SelfInstalling, the same code the clamping table reads
    // back.
    state.leaveTypePage(BuilderTypes::SelfInstalling);
    EXPECT_EQ(stored("ssType"), 2u);
    // Only the folder of the chosen file is stored, trailing slash kept, and folder() follows at
    // once.
    state.leaveFilePage("/elsewhere/Party.run");
    EXPECT_EQ(storedText("ssOutputPath"), "/elsewhere/");
    EXPECT_EQ(state.folder(), "/elsewhere/");
    state.leavePerfPage(35);
    EXPECT_EQ(stored("ssSize"), 35u);
    // true is stored as 1.
    state.leaveFinishPage(true);
    EXPECT_EQ(stored("ssInstall"), 1u);

    // The next export starts where this one left off.
    AppSettings::destroy();
    // The reread state takes its name from the project title, not from the stored "Party", and its
    // extension from the stored kind, giving "/elsewhere/Holiday.run".
    const ExportWizardState next(AppSettings::instance(), {"/shows/Holiday.cpj", "Holiday.cpj"}, "/home/u");
    EXPECT_EQ(next.kind(), BuilderTypes::SelfInstalling);
    EXPECT_EQ(next.quality(), 35);
    EXPECT_TRUE(next.install());
    EXPECT_EQ(next.outputPath(), "/elsewhere/Holiday.run");
}

// The file always ends in its kind's extension: a name typed for one kind follows
// a change of kind, a chosen or typed name gets it, a relative one is taken in the
// folder.
TEST_F(ExportWizardStateTest, TheFileNameFollowsTheKind)
{
    ExportWizardState state(AppSettings::instance(), {"/shows/Holiday.cpj", "Holiday.cpj"}, "/home/u");
    EXPECT_EQ(state.filePageText(), "/shows/Holiday.scr"); // a first export: a screen saver
    state.leaveFilePage("/shows/show.cvm");
    // Changing the kind rewrites the extension of the name last left on the file page, so show.cvm
    // becomes show.scr.
    state.leaveTypePage(BuilderTypes::ScreenSaver);
    EXPECT_EQ(state.filePageText(), "/shows/show.scr");
    // A browsed file has its extension replaced, or added when it has none.
    EXPECT_EQ(state.browsed("/pics/Beach.jpg"), "/pics/Beach.scr");
    EXPECT_EQ(state.browsed("/pics/Beach"), "/pics/Beach.scr");
    // A relative name is taken in the current folder "/shows/" and gets the kind's extension.
    state.leaveFilePage("Typed.cvm");
    EXPECT_EQ(state.outputPath(), "/shows/Typed.scr");
    // The path is normalised, so "sub/../Other" lands directly in "/shows/".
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
    // Case is ignored when the extension already matches, so SHOW.SCR stays. Only a dot in the
    // file name counts, not one in "/a.b". Whatever follows the last dot is replaced, so "v1.2"
    // becomes "v1.scr" and ".hidden" becomes ".cvm".
    for (const auto& c : cases) {
        EXPECT_EQ(ExportWizardState::withExtension(c.path, c.extension), c.out) << c.path;
    }
    // Empty text, blanks, a bare folder and paths ending in ".." or "." name no file; a plain name
    // such as "a" does.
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
        {BuilderTypes::SelfInstalling, "Self Installing Screen Saver (*.run)",
         "Building Screen Saver:", "Automatically install", false},
        {BuilderTypes::WindowsScreenSaver, "Windows Screen Saver (*.scr)", "Building Screen Saver:", "", false},
        {BuilderTypes::WindowsSelfInstalling, "Self Installing Screen Saver (*.exe)", "Building Screen Saver:", "",
         false},
        {BuilderTypes::VideoMp4, "MP4 Video (*.mp4)", "Making Video:", "Automatically play the video", false},
        {BuilderTypes::VideoWebm, "WebM Video (*.webm)", "Making Video:", "Automatically play the video", false},
    };
    // Filter and progress texts must match exactly. The install offer is checked only as a prefix,
    // and it must be empty for the two Windows kinds.
    for (const auto& c : cases) {
        EXPECT_STREQ(showKindTexts(c.kind).filter, c.filter);
        EXPECT_STREQ(showKindTexts(c.kind).progress, c.progress);
        const QString offer = installOfferText(c.kind);
        // *c.install != '\0' tells whether an offer is expected at all.
        EXPECT_TRUE(*c.install != '\0' ? offer.startsWith(c.install) : offer.isEmpty()) << c.kind;
        EXPECT_EQ(extractionOffered(c.kind), c.extraction);
        // The subtitle is checked only by length: it runs past 50 characters exactly when
        // showKindTexts marks the kind as a screen saver.
        EXPECT_EQ(filePageSubtitle(c.kind).size() > 50, showKindTexts(c.kind).screenSaver());
        EXPECT_EQ(installOffered(c.kind), *c.install != '\0') << c.kind;
    }
}

// Every kind the wizard offers, through the wizard's rules: it is stored and read
// back, its file takes its extension, its pages offer what applies to it, and
// what follows its build is its row's.
TEST_F(ExportWizardStateTest, EveryOfferedKindGoesThroughTheTable)
{
    int offered = 0;
    // app::showKinds is walked once for each offered group, so a kind counts only when its group
    // is offered.
    for (const app::KindGroup group : offeredKindGroups) {
        EXPECT_FALSE(kindGroupTitle(group).isEmpty());
        for (const app::ShowKindRow& row : app::showKinds) {
            if (row.group != group) {
                continue;
            }
            SCOPED_TRACE(row.radio);
            ++offered;
            {
                // The block ends this state's lifetime before AppSettings::destroy() removes the
                // settings it was built from. The next state then reads what leaveTypePage stored.
                ExportWizardState state(AppSettings::instance(), {"/shows/Holiday.cpj", "Holiday.cpj"}, "/home/u");
                state.leaveTypePage(row.kind);
                state.leaveFilePage("/out/Holiday.cvm");
                // Whatever name was left on the file page, the path takes the row's extension.
                EXPECT_EQ(state.outputPath(), QStringLiteral("/out/Holiday") + row.extension);
            }
            AppSettings::destroy();
            const ExportWizardState next(AppSettings::instance(), {"", "Untitled"}, "/home/u");
            EXPECT_EQ(next.kind(), row.kind);
            // Quality is offered only for kinds that are not video, and install only for kinds
            // outside Windows.
            EXPECT_EQ(qualityOffered(row.kind), !row.video());
            EXPECT_EQ(installOffered(row.kind), row.system != app::ShowSystem::Windows);
            // With a successful build and install asked for, afterBuild maps the row's followUp
            // one to one, giving Nothing exactly for the Windows kinds.
            const AfterBuild after = afterBuild(row.kind, BuilderTypes::Built, true);
            const AfterBuild expected = row.followUp == app::KindFollowUp::InstallSaver   ? AfterBuild::InstallSaver
                                        : row.followUp == app::KindFollowUp::StartProgram ? AfterBuild::StartProgram
                                        : row.followUp == app::KindFollowUp::OpenFile     ? AfterBuild::OpenFile
                                                                                          : AfterBuild::Nothing;
            EXPECT_EQ(after, expected);
            EXPECT_EQ(after == AfterBuild::Nothing, row.system == app::ShowSystem::Windows);
        }
    }
    EXPECT_EQ(offered, 7); // every kind but the command line's Matroska video
}

TEST(BuildReportRowsTest, TheLastItemBuiltComesFirst)
{
    using T = BuilderTypes;
    // Each record holds a name, a path, a result and an item kind, in build order.
    const std::vector<T::BuildRecordType> lines = {
        {"a.jpg", "/p/a.jpg", T::ResultSuccess, T::PictureItem},
        {"b.jpg", "/p/b.jpg", T::ResultNotAnImage, T::PictureItem},
        {"", "", T::ResultSuccess, T::DelayItem},
        {"", "", T::ResultNoFileName, T::SoundItem},
        {"song.ogg", "/m/song.ogg", T::ResultUnreadable, T::SoundItem},
    };
    // The rows come out in reverse order. An unnamed item shows as "(delay)" or "(no file name)",
    // and each result here other than success gets the Error icon.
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
        {T::ArchiveMedia, T::BuiltWithErrors, true, AfterBuild::OpenFile},
        {T::ScreenSaver, T::NotBuilt, true, AfterBuild::Nothing},
        {T::SelfInstalling, T::NotBuilt, true, AfterBuild::Nothing},
        {T::ArchiveMedia, T::NotBuilt, true, AfterBuild::Nothing},
        {T::ScreenSaver, T::Built, false, AfterBuild::Nothing},
        {T::ArchiveMedia, T::Built, false, AfterBuild::Nothing},
    };
    // NotBuilt, or install left unasked, gives Nothing. BuiltWithErrors counts as built, so a show
    // with errors is still installed or opened.
    for (const auto& c : cases) {
        EXPECT_EQ(afterBuild(c.kind, c.status, c.install), c.after) << c.kind << " " << c.status << " " << c.install;
    }
}

} // namespace
} // namespace corvala::gui
