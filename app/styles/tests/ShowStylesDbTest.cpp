/*
 * Tests ShowStylesDb: the built-in style table, scanning a folder of user style files, creating
 * and deleting numbered style files, lookup by name, loading a single file from any path, and the
 * default folder taken from the environment. The database is global. Each test calls init itself,
 * with an empty folder meaning built-in styles only, and the fixture's TearDown calls shutdown so
 * the next test starts from nothing. m_temp gives every test a folder of its own.
 */
#include "app/styles/ShowStylesDb.h"

#include "app/styles/UserDefinedStyle.h"
#include "base/TempFolder.h"
#include "tools/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

namespace corvala::app {
namespace {

namespace fs = std::filesystem;
using base::TempFolder;
using compiler::AutoShowTypes;
using testing::readBytes;
using testing::writeBytes;
using Info = ShowStylesDb::Info;
using E = AutoShowTypes::TransitionEffectType;
using P = script::CentroidPositionType;

// User styles start at this index in the list; userStyleNames depends on that.
constexpr int NumBuiltIn = 44;

// The smallest file that loads, since load rejects a file without [General] Name.
std::string styleFile(std::string_view name)
{
    return "[General]\r\nName=" + std::string(name) + "\r\n";
}

class ShowStylesDbTest : public ::testing::Test {
protected:
    void TearDown() override { ShowStylesDb::shutdown(); }

    // User style names in list order, which is the order init and createUserStyle produced.
    std::vector<std::string> userStyleNames() const
    {
        std::vector<std::string> names;
        for (int i = NumBuiltIn; i < ShowStylesDb::getNumStyles(); ++i) {
            names.push_back(ShowStylesDb::getStyle(i)->getName());
        }
        return names;
    }

    TempFolder m_temp;
};

// Rows of the style table, checked value by value.
TEST_F(ShowStylesDbTest, BuiltInStylesCarryTheirTableValues)
{
    ShowStylesDb::init("");
    ASSERT_EQ(ShowStylesDb::getNumStyles(), NumBuiltIn);
    // Only some rows of the table are listed. An empty positions list stands for a style with
    // random positions.
    const struct {
        int index;
        const char* name;
        int icon;
        std::vector<E> in;
        float delay, inDuration;
        int group;
        bool front;
        std::vector<P> positions; // empty: random
        float stay;
        std::vector<E> out;
        float outDuration;
        AutoShowTypes::StaticScaleOptions scaling;
        const char* description;
    } rows[] = {
        {0,
         "Slide Show",
         0,
         {AutoShowTypes::EffectCut},
         2.0f,
         0.0f,
         1,
         true,
         {script::Center},
         2.0f,
         {AutoShowTypes::EffectCut},
         0.0f,
         {1, 500, 500},
         "One image appears at a time, centered on the screen. Each image is on screen for 2 seconds."},
        {5,
         "Ripple - Fast",
         1,
         {AutoShowTypes::EffectScaleUp},
         4.0f,
         4.0f,
         1,
         false,
         {script::Center},
         0.0f,
         {AutoShowTypes::EffectFadeScaleUp},
         8.0f,
         {1, 333, 333},
         "Same as ripple but with a slighty higher ripple frequency."},
        {24,
         "Shuffle - Random",
         2,
         {AutoShowTypes::EffectSlide},
         4.1f,
         2.0f,
         3,
         true,
         {},
         0.0f,
         {AutoShowTypes::EffectSlide},
         2.0f,
         {4, 333, 333},
         "Same as shuffle except the positions are chosen randomely."},
        {26,
         "Shuffle - Perimeter",
         2,
         {AutoShowTypes::EffectSlide},
         4.1f,
         2.0f,
         3,
         true,
         {script::TopLeft, script::BottomRight, script::TopRight, script::BottomLeft, script::TopCenter,
          script::BottomCenter, script::LeftCenter, script::RightCenter},
         0.0f,
         {AutoShowTypes::EffectSlide},
         2.0f,
         {4, 300, 300},
         "Three images slide on and off the stage's perimeter."},
        {39,
         "Total Chaos",
         2,
         {AutoShowTypes::EffectCut, AutoShowTypes::EffectFade, AutoShowTypes::EffectSlide, AutoShowTypes::EffectScaleUp,
          AutoShowTypes::EffectSlideFade, AutoShowTypes::EffectSlideScaleUp, AutoShowTypes::EffectFadeScaleUp,
          AutoShowTypes::EffectFadeScaleDown, AutoShowTypes::EffectSlideFadeScaleUp,
          AutoShowTypes::EffectSlideFadeScaleDown},
         0.5f,
         0.5f,
         3,
         false,
         {},
         0.0f,
         {AutoShowTypes::EffectFade, AutoShowTypes::EffectSlide, AutoShowTypes::EffectScaleDown,
          AutoShowTypes::EffectSlideFade, AutoShowTypes::EffectSlideScaleDown, AutoShowTypes::EffectFadeScaleUp,
          AutoShowTypes::EffectFadeScaleDown, AutoShowTypes::EffectSlideFadeScaleUp,
          AutoShowTypes::EffectSlideFadeScaleDown},
         0.5f,
         {4, 450, 450},
         "Lots of effects combined with fast timing resulting in 'chaos'."},
        {42,
         "X-Wing (built up)",
         2,
         {AutoShowTypes::EffectSlideFade},
         3.4f,
         2.0f,
         1,
         true,
         {script::TopLeft, script::TopRight, script::BottomLeft, script::BottomRight, script::Center},
         15.5f,
         {AutoShowTypes::EffectFadeScaleDown},
         3.0f,
         {4, 450, 450},
         "Images slide in to X pattern one at a time."},
        {43,
         "Dueling diagonals",
         1,
         {AutoShowTypes::EffectFade},
         7.4f,
         1.4f,
         2,
         true,
         {script::TopLeft, script::BottomRight, script::BottomLeft, script::TopRight},
         4.1f,
         {AutoShowTypes::EffectFade},
         2.0f,
         {4, 550, 550},
         "Images appear in pairs in alternating corners."},
    };
    for (const auto& row : rows) {
        const ShowStylesDb::StylesIfc* style = ShowStylesDb::getStyle(row.index);
        ASSERT_NE(style, nullptr);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(style->getName(), row.name);
        EXPECT_EQ(style->getIconIndex(), row.icon);
        EXPECT_EQ(style->getDescription(), row.description);
        EXPECT_FALSE(style->isUserDefined());

        // The effect arrays are indexed by effect enum value. randomOrder and numPositions are
        // both derived from the row's position list.
        Info expected;
        expected.transInEffects.fill(false);
        for (E e : row.in) {
            expected.transInEffects[static_cast<std::size_t>(e)] = true;
        }
        expected.transOutEffects.fill(false);
        for (E e : row.out) {
            expected.transOutEffects[static_cast<std::size_t>(e)] = true;
        }
        expected.transInDelay = row.delay;
        expected.transInDuration = row.inDuration;
        expected.numImagesPerInterval = row.group;
        expected.transInFront = row.front;
        expected.randomOrder = row.positions.empty();
        expected.numPositions = static_cast<int>(row.positions.size());
        std::copy(row.positions.begin(), row.positions.end(), expected.positions.begin());
        expected.onStageDuration = row.stay;
        expected.transOutDuration = row.outDuration;
        expected.staticScaleOptions = row.scaling;
        EXPECT_TRUE(style->matches(expected));

        // matches skips positions for random styles; these must hold none.
        Info copied;
        // For rows with positions, a count other than 0 after copyTo shows that copyTo set it.
        copied.numPositions = 0;
        style->copyTo(copied);
        EXPECT_EQ(copied.numPositions, expected.numPositions);
    }
}

// Checks all 44 built-in styles: the names are distinct, icons are 0 to 2, each style has at least
// one in and one out effect, and each delay is positive. With no user folder, index -1 and index
// 44 both lie outside the list and give nullptr.
TEST_F(ShowStylesDbTest, BuiltInStylesHaveDistinctNamesAndPlausibleValues)
{
    ShowStylesDb::init("");
    std::set<std::string> names;
    for (int i = 0; i < NumBuiltIn; ++i) {
        const ShowStylesDb::StylesIfc* style = ShowStylesDb::getStyle(i);
        names.insert(style->getName());
        EXPECT_GE(style->getIconIndex(), 0);
        EXPECT_LE(style->getIconIndex(), 2);
        Info info;
        style->copyTo(info);
        EXPECT_TRUE(std::count(info.transInEffects.begin(), info.transInEffects.end(), true) > 0) << i;
        EXPECT_TRUE(std::count(info.transOutEffects.begin(), info.transOutEffects.end(), true) > 0) << i;
        EXPECT_TRUE(info.transInDelay > 0.0f) << i;
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(NumBuiltIn));
    EXPECT_EQ(ShowStylesDb::getStyle(-1), nullptr);
    EXPECT_EQ(ShowStylesDb::getStyle(NumBuiltIn), nullptr);
}

// The expected order traces a byte-wise, case-sensitive sort of file names: MINE.QST, link.qst (a
// link to qst00000, so "Zero" again), notes.qst.bak, qst00000, qst00002. ".qst" matches in any
// case and anywhere in the name. Symlinks are followed. The directory, readme.txt and the nameless
// qst00001 are left out.
TEST_F(ShowStylesDbTest, UserStylesFollowTheBuiltInOnesInFileNameOrder)
{
    const std::string folder = m_temp.file("data/Corvala/styles");
    fs::create_directories(folder);
    writeBytes(folder + "/qst00002.qst", styleFile("Two"));
    writeBytes(folder + "/qst00000.qst", styleFile("Zero"));
    writeBytes(folder + "/MINE.QST", styleFile("Upper"));
    writeBytes(folder + "/notes.qst.bak", styleFile("Backup")); // ".qst" anywhere counts
    writeBytes(folder + "/readme.txt", styleFile("Text"));
    writeBytes(folder + "/qst00001.qst", "[General]\r\nDescription=no name\r\n");
    fs::create_directory(folder + "/folder.qst");
    fs::create_symlink(folder + "/qst00000.qst", folder + "/link.qst");

    ASSERT_TRUE(ShowStylesDb::init(folder));
    EXPECT_EQ(userStyleNames(), (std::vector<std::string>{"Upper", "Zero", "Backup", "Zero", "Two"}));
    // The dynamic_cast shows that user entries are UserDefinedStyle objects that remember the file
    // they came from.
    auto* first = dynamic_cast<UserDefinedStyle*>(ShowStylesDb::getStyle(NumBuiltIn));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPath(), folder + "/MINE.QST");
    EXPECT_TRUE(fs::exists(folder + "/qst00001.qst")); // left out, not removed
}

// Listing the styles leaves the user's folders alone; the folder is made for
// the first style created.
TEST_F(ShowStylesDbTest, AMissingFolderIsCreatedForTheFirstUserStyle)
{
    const std::string folder = m_temp.file("a/b/styles");
    // init succeeds on a folder that does not exist, without creating it.
    ASSERT_TRUE(ShowStylesDb::init(folder));
    EXPECT_FALSE(fs::exists(m_temp.file("a")));
    EXPECT_EQ(ShowStylesDb::getNumStyles(), NumBuiltIn);
    const UserDefinedStyle* style = ShowStylesDb::createUserStyle("First", Info());
    EXPECT_TRUE(fs::is_directory(folder));
    // rfind at position 0 is a prefix test: the new file lies directly under the folder.
    EXPECT_EQ(style->getPath().rfind(folder + "/", 0), 0u) << style->getPath();
}

TEST_F(ShowStylesDbTest, AnUnusableFolderLeavesTheBuiltInStyles)
{
    writeBytes(m_temp.file("file"), styleFile("File"));
    // The folders are an empty path, a regular file, a path under a regular file, and a path under
    // /proc that cannot exist.
    const std::string folders[] = {"", m_temp.file("file"), m_temp.file("file/styles"), "/proc/self/no/such"};
    for (const std::string& folder : folders) {
        // init is called again each time without shutdown, and the count still returns to 44, so
        // init replaces the previous list, including the style created on the last pass.
        EXPECT_TRUE(ShowStylesDb::init(folder)) << folder;
        EXPECT_EQ(ShowStylesDb::getNumStyles(), NumBuiltIn) << folder;
        // A new style then has no file and lives in the list only.
        UserDefinedStyle* style = ShowStylesDb::createUserStyle("Kept", Info());
        EXPECT_EQ(style->getPath(), "") << folder;
        EXPECT_EQ(ShowStylesDb::getNumStyles(), NumBuiltIn + 1);
    }
    // The regular file passed as a folder must be left unchanged.
    EXPECT_EQ(readBytes(m_temp.file("file")), styleFile("File"));
}

// qst00000 holds a style, qst00002 is not a style but still takes its number, and qst00001 is a
// dangling link that still takes its number. The first free number is therefore 00003. The new
// style is appended at the end of the list, and its file must load back to the same name and
// values. Once 00003 exists, the next free number is 00004.
TEST_F(ShowStylesDbTest, CreateUserStyleSavesUnderTheFirstFreeNumber)
{
    const std::string folder = m_temp.path();
    writeBytes(folder + "/qst00000.qst", styleFile("Zero"));
    writeBytes(folder + "/qst00002.qst", "not a style");
    ASSERT_TRUE(ShowStylesDb::init(folder));
    // The file that is not a style is not listed, so only "Zero" is added.
    ASSERT_EQ(ShowStylesDb::getNumStyles(), NumBuiltIn + 1);
    fs::create_symlink(folder + "/nowhere", folder + "/qst00001.qst"); // dangling, still taken

    Info info;
    ShowStylesDb::findStyle("Morpher")->copyTo(info);
    UserDefinedStyle* style = ShowStylesDb::createUserStyle("Copy of Morpher", info);
    ASSERT_EQ(ShowStylesDb::getNumStyles(), NumBuiltIn + 2);
    EXPECT_EQ(ShowStylesDb::getStyle(NumBuiltIn + 1), style);
    EXPECT_EQ(style->getPath(), folder + "/qst00003.qst");
    EXPECT_TRUE(style->matches(info));

    UserDefinedStyle back;
    ASSERT_TRUE(back.load(folder + "/qst00003.qst"));
    EXPECT_EQ(back.getName(), "Copy of Morpher");
    EXPECT_TRUE(back.matches(info));
    EXPECT_EQ(ShowStylesDb::newStyleFilePath(), folder + "/qst00004.qst");
}

// Runs only when MaxStyleFiles is small. Once every number is used, the style goes to
// unasigned.qst and replaces that file's contents, as the first 26 bytes show with Name followed
// by the Description key.
TEST_F(ShowStylesDbTest, WhenEveryNumberIsTakenTheStyleGoesToUnasigned)
{
    if (ShowStylesDb::MaxStyleFiles > 10) {
        GTEST_SKIP() << "needs the shrunken limits of CORVALA_SMALL_LIMITS";
    }
    const std::string folder = m_temp.path();
    ASSERT_TRUE(ShowStylesDb::init(folder));
    for (int i = 0; i < ShowStylesDb::MaxStyleFiles; ++i) {
        ShowStylesDb::createUserStyle("Filler", Info());
    }
    writeBytes(folder + "/unasigned.qst", "earlier");
    UserDefinedStyle* style = ShowStylesDb::createUserStyle("Last", Info());
    EXPECT_EQ(style->getPath(), folder + "/unasigned.qst");
    EXPECT_EQ(readBytes(style->getPath()).substr(0, 26), "[General]\r\nName=Last\r\nDesc");
}

// Deleting a style removes both its file and its list entry, and findStyle no longer finds it.
TEST_F(ShowStylesDbTest, DeleteUserStyleRemovesFileAndEntry)
{
    const std::string folder = m_temp.path();
    ASSERT_TRUE(ShowStylesDb::init(folder));
    UserDefinedStyle* first = ShowStylesDb::createUserStyle("First", Info());
    UserDefinedStyle* second = ShowStylesDb::createUserStyle("Second", Info());
    const std::string firstPath = first->getPath();
    ASSERT_TRUE(fs::exists(firstPath));

    ShowStylesDb::deleteUserStyle(first);
    EXPECT_FALSE(fs::exists(firstPath));
    EXPECT_EQ(userStyleNames(), std::vector<std::string>{"Second"});
    EXPECT_EQ(ShowStylesDb::findStyle("First"), nullptr);

    // A file already gone still lets the entry go; unknown styles are left alone.
    fs::remove(second->getPath());
    // The list entry goes even though the file is already gone.
    ShowStylesDb::deleteUserStyle(second);
    EXPECT_EQ(ShowStylesDb::getNumStyles(), NumBuiltIn);
    UserDefinedStyle outside("Outside");
    // A style that is not in the list, and nullptr, leave the count unchanged.
    ShowStylesDb::deleteUserStyle(&outside);
    ShowStylesDb::deleteUserStyle(nullptr);
    EXPECT_EQ(ShowStylesDb::getNumStyles(), NumBuiltIn);

    // The freed number is used again.
    EXPECT_EQ(ShowStylesDb::newStyleFilePath(), folder + "/qst00000.qst");
}

// The user "Morpher" sits at index 44 and "Holiday" at index 45. findStyle returns the first match
// in list order, so the built-in "Morpher" wins. Case and a trailing blank both prevent a match.
TEST_F(ShowStylesDbTest, StylesAreFoundByExactName)
{
    writeBytes(m_temp.file("qst00000.qst"), styleFile("Morpher") + "[TransitionIn]\r\nDelay=9\r\n");
    writeBytes(m_temp.file("qst00001.qst"), styleFile("Holiday"));
    ASSERT_TRUE(ShowStylesDb::init(m_temp.path()));
    EXPECT_EQ(ShowStylesDb::findStyle("Shuffle - Perimeter"), ShowStylesDb::getStyle(26));
    EXPECT_EQ(ShowStylesDb::findStyle("Holiday"), ShowStylesDb::getStyle(NumBuiltIn + 1));
    // A user style of a built-in name comes second.
    EXPECT_FALSE(ShowStylesDb::findStyle("Morpher")->isUserDefined());
    EXPECT_EQ(ShowStylesDb::findStyle("morpher"), nullptr);
    EXPECT_EQ(ShowStylesDb::findStyle("Holiday "), nullptr);
}

// loadStyleFile accepts any file name, not only ".qst". No init has run in this test, so the list
// is empty. The result owns the loaded style. A failure carries a message and the path.
TEST_F(ShowStylesDbTest, AStyleFileLoadsFromAnyPath)
{
    writeBytes(m_temp.file("mine.txt"), styleFile("Mine") + "[TransitionIn]\r\nDelay=3.5\r\n");
    writeBytes(m_temp.file("nameless.qst"), "[TransitionIn]\r\nDelay=3.5\r\n");
    auto style = ShowStylesDb::loadStyleFile(m_temp.file("mine.txt"));
    ASSERT_TRUE(style) << style.message();
    EXPECT_EQ(style.value()->getName(), "Mine");
    EXPECT_EQ(style.value()->getInfo().transInDelay, 3.5f);
    EXPECT_EQ(ShowStylesDb::getNumStyles(), 0); // not added to any list

    const struct {
        const char* file;
        const char* message;
    } failures[] = {{"absent.qst", "cannot be read"}, {"nameless.qst", "has no [General] Name"}};
    for (const auto& c : failures) {
        const auto failed = ShowStylesDb::loadStyleFile(m_temp.file(c.file));
        ASSERT_FALSE(failed) << c.file;
        EXPECT_EQ(failed.message(), c.message);
        EXPECT_EQ(failed.error().path, m_temp.file(c.file));
    }
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // Saves the old value, if any, so the destructor can restore it; a null value unsets the
    // variable. m_name keeps the pointer it is given, so the name must outlive the object, as the
    // literals used here do.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Restores the saved value, or unsets the variable if it was not set before.
    ~ScopedEnv() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// XDG_DATA_HOME is used only when it is set, non-empty and absolute. Otherwise the folder falls
// back to HOME/.local/share. "Corvala/styles" is appended in both cases.
TEST_F(ShowStylesDbTest, DefaultFolderIsInTheUsersDataFolder)
{
    const struct {
        const char* dataHome;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/data", "/home/u", "/data/Corvala/styles"},
        {nullptr, "/home/u", "/home/u/.local/share/Corvala/styles"},
        {"", "/home/u", "/home/u/.local/share/Corvala/styles"},
        {"relative/dir", "/home/u", "/home/u/.local/share/Corvala/styles"},
    };
    for (const auto& c : cases) {
        // Both variables are restored at the end of each pass, home first, then dataHome.
        const ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(ShowStylesDb::getDefaultStylesFolder(), c.folder);
    }
}

} // namespace
} // namespace corvala::app
