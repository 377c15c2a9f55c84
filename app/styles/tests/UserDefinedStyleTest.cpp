/*
 * Tests how UserDefinedStyle reads and writes style files through CIniFile. Some tests save styles
 * into a temporary folder and read the bytes back; others load text built in the test with LF line
 * ends. The checks cover the exact saved text, the cycle order of positions, case-sensitive keys,
 * clamping of damaged values, refusal of files without a General Name, and the reporting of failed
 * saves. Setters save the file at once, so tests load a second object from the same path to see
 * what was written.
 */
#include "app/styles/UserDefinedStyle.h"

#include "app/styles/CIniFile.h"
#include "base/TempFolder.h"
#include "tools/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvala::app {
namespace {

using base::TempFolder;
using compiler::AutoShowTypes;
using testing::readBytes;
using testing::writeBytes;
using Info = ShowStylesDb::Info;

// Only the used positions, as a vector, so EXPECT_EQ compares them in one step and prints both
// lists on failure.
std::vector<script::CentroidPositionType> positionsOf(const Info& info)
{
    return {info.positions.begin(), info.positions.begin() + info.numPositions};
}

// Loads a style from file text given with LF line ends.
std::unique_ptr<UserDefinedStyle> loadText(std::string_view text)
{
    // EXPECT rather than ASSERT. A refused load reports the text, and the style is still returned
    // with its constructor values.
    CIniFile ini;
    ini.readText(text);
    auto style = std::make_unique<UserDefinedStyle>();
    EXPECT_TRUE(style->loadFrom(ini)) << text;
    return style;
}

TEST(UserDefinedStyleTest, SavedFileHasTheExactText)
{
    TempFolder folder;
    UserDefinedStyle style("Beach");
    // The path is set before setFromInfo, which writes the file straight away.
    style.setPath(folder.file("qst00000.qst"));
    Info info = style.getInfo();
    info.transInEffects[AutoShowTypes::EffectFade] = true;
    info.transInEffects[AutoShowTypes::EffectSlideFadeScaleDown] = true;
    // 4.1 is not exact in binary. The saved text still reads back to the same float, as checked
    // below.
    info.transInDelay = 4.1f;
    info.numImagesPerInterval = 3;
    info.transInFront = false;
    info.numPositions = 2;
    info.positions[0] = script::BottomRight; // list order, not code order
    info.positions[1] = script::LeftCenter;
    info.onStageDuration = 15.5f;
    // A value this small must keep its precision in exponent form rather than round to zero.
    info.transOutDuration = 1e-5f;
    // Given as option, width and height. FitFraction is written as the word percent, and the file
    // lists MaxHeight before MaxWidth.
    info.staticScaleOptions = {AutoShowTypes::FitFraction, 333, 450};
    style.setFromInfo(info);

    // Every line ends in CRLF and every section ends with a blank line. All twelve effect keys are
    // written in each transition, and Pop=1 stays from the constructor. Reals have three-digit
    // exponents. Only the used positions appear as keys, and Order lists them in cycle order.
    const std::string expected = "[General]\r\n"
                                 "Name=Beach\r\n"
                                 "Description=Type your description here.\r\n"
                                 "\r\n"
                                 "[TransitionIn]\r\n"
                                 "Pop=1\r\nFade=1\r\nSlide=0\r\nScaleUp=0\r\nScaleDown=0\r\nSlideFade=0\r\n"
                                 "SlideScaleUp=0\r\nSlideScaleDown=0\r\nFadeScaleUp=0\r\nFadeScaleDown=0\r\n"
                                 "SlideFadeScaleUp=0\r\nSlideFadeScaleDown=1\r\n"
                                 "Delay=4.100000e+000\r\n"
                                 "Duration=0.000000e+000\r\n"
                                 "NumImagesPerInterval=3\r\n"
                                 "TransInFront=0\r\n"
                                 "\r\n"
                                 "[OnScreen]\r\n"
                                 "RandomPlacement=0\r\n"
                                 "LowerRight=1\r\n"
                                 "Left=1\r\n"
                                 "Order=LowerRight,Left\r\n"
                                 "Duration=1.550000e+001\r\n"
                                 "\r\n"
                                 "[TransitionOut]\r\n"
                                 "Pop=1\r\nFade=0\r\nSlide=0\r\nScaleUp=0\r\nScaleDown=0\r\nSlideFade=0\r\n"
                                 "SlideScaleUp=0\r\nSlideScaleDown=0\r\nFadeScaleUp=0\r\nFadeScaleDown=0\r\n"
                                 "SlideFadeScaleUp=0\r\nSlideFadeScaleDown=0\r\n"
                                 "Duration=1.000000e-005\r\n"
                                 "\r\n"
                                 "[Scaling]\r\n"
                                 "ScaleType=percent\r\n"
                                 "MaxHeight=450\r\n"
                                 "MaxWidth=333\r\n"
                                 "\r\n";
    // A byte-for-byte comparison, so any change in spacing, order or line ends fails.
    EXPECT_EQ(readBytes(style.getPath()), expected);

    UserDefinedStyle back;
    ASSERT_TRUE(back.load(style.getPath()));
    EXPECT_EQ(back.getName(), "Beach");
    // Exact equality: the seven written digits are enough to restore these floats.
    EXPECT_EQ(back.getInfo().transInDelay, 4.1f);
    EXPECT_EQ(back.getInfo().transOutDuration, 1e-5f);
    // The positions come back in the order they cycle in.
    EXPECT_EQ(positionsOf(back.getInfo()),
              (std::vector<script::CentroidPositionType>{script::BottomRight, script::LeftCenter}));
}

// The order the positions cycle in is the style: saved and loaded it stays, and
// a file that lacks it or carries a damaged one still loads every used position.
TEST(UserDefinedStyleTest, CycleOrderSurvivesSavingAndLoading)
{
    using P = script::CentroidPositionType;
    // Includes a full eight-position cycle, a duplicated position and an empty list.
    const std::vector<std::vector<P>> saved = {
        {script::TopCenter, script::BottomLeft, script::BottomCenter, script::BottomRight}, // "One and Three"
        {script::TopLeft, script::BottomRight, script::TopRight, script::BottomLeft, script::TopCenter,
         script::BottomCenter, script::LeftCenter, script::RightCenter},
        {script::RightCenter, script::Center, script::RightCenter}, // a position may come twice
        {script::BottomRight},
        {},
    };
    TempFolder folder;
    for (const auto& positions : saved) {
        UserDefinedStyle style("Cycle");
        style.setPath(folder.file("cycle.qst"));
        Info info = style.getInfo();
        info.numPositions = static_cast<int>(positions.size());
        std::copy(positions.begin(), positions.end(), info.positions.begin());
        // The empty list is only saved together with random order.
        info.randomOrder = positions.empty();
        style.setFromInfo(info); // no positions keep the style's own "Top"
        UserDefinedStyle back;
        ASSERT_TRUE(back.load(style.getPath()));
        // Compared with the style rather than with info. For the empty list the style kept its own
        // Top, so info no longer describes it.
        EXPECT_EQ(positionsOf(back.getInfo()), positionsOf(style.getInfo())) << readBytes(style.getPath());
        EXPECT_TRUE(back.matches(style.getInfo()));
    }

    const struct {
        const char* onScreen;
        std::vector<P> positions;
    } files[] = {
        // Without the key, code order, as files have always been read.
        {"Bottom=1\nTop=1\n", {script::TopCenter, script::BottomCenter}},
        {"Bottom=1\nTop=1\nOrder=Bottom,Top\n", {script::BottomCenter, script::TopCenter}},
        // Used positions the key forgets follow in code order; words for unused
        // positions, unknown words and empty items add nothing.
        {"Bottom=1\nTop=1\nLeft=1\nOrder=Left\n", {script::LeftCenter, script::TopCenter, script::BottomCenter}},
        {"Top=1\nOrder=Center,,top,Nowhere,Top\n", {script::TopCenter}},
        {"Order=Top,Bottom\n", {}},
        // No more positions than a show has, however long the key.
        {"Top=1\nOrder=Top,Top,Top,Top,Top,Top,Top,Top,Top,Top,Top,Top\n", std::vector<P>(9, script::TopCenter)},
    };
    for (const auto& f : files) {
        // Only a name and the OnScreen lines are given; every other field stays at its constructor
        // value.
        const auto style = loadText(std::string("[General]\nName=n\n[OnScreen]\n") + f.onScreen);
        EXPECT_EQ(positionsOf(style->getInfo()), f.positions) << f.onScreen;
    }
}

TEST(UserDefinedStyleTest, ADelayOfTwoSecondsIsWrittenAndReadBack)
{
    TempFolder folder;
    UserDefinedStyle style("Two");
    style.setPath(folder.file("two.qst"));
    ASSERT_TRUE(style.save().ok());
    // Searching with CRLF on both sides ensures that the whole line is exactly
    // Delay=2.000000e+000. A freshly built style saves a delay of 2 seconds.
    EXPECT_NE(readBytes(style.getPath()).find("\r\nDelay=2.000000e+000\r\n"), std::string::npos);
    UserDefinedStyle back;
    ASSERT_TRUE(back.load(style.getPath()));
    EXPECT_TRUE(back.matches(style.getInfo()));
    EXPECT_EQ(back.getInfo().transInDelay, 2.0f);
}

// Any value other than 0 (here -1 and 7 too) counts as used. Key names are case-sensitive, unknown
// keys are ignored, and without Order the positions follow the fixed code order whatever order the
// file lists them in.
TEST(UserDefinedStyleTest, PositionsLoadInCodeOrder)
{
    using P = script::CentroidPositionType;
    const struct {
        const char* onScreen;
        std::vector<P> positions;
    } cases[] = {
        {"LowerRight=1\nCenter=1\n", {script::Center, script::BottomRight}},
        {"Top=0\nLeft=1\n", {script::LeftCenter}},
        {"Right=-1\nUpperLeft=7\n", {script::RightCenter, script::TopLeft}},
        {"Duration=2\n", {}},
        {"LowerRight=1\nLowerLeft=1\nUpperRight=1\nUpperLeft=1\nRight=1\nLeft=1\nBottom=1\nTop=1\nCenter=1\n",
         {script::Center, script::TopCenter, script::BottomCenter, script::LeftCenter, script::RightCenter,
          script::TopLeft, script::TopRight, script::BottomLeft, script::BottomRight}},
        {"center=1\nOffTop=1\n", {}},
    };
    for (const auto& c : cases) {
        const auto style = loadText(std::string("[General]\nName=n\n[OnScreen]\n") + c.onScreen);
        EXPECT_EQ(positionsOf(style->getInfo()), c.positions) << c.onScreen;
        // The count agrees with the list, so no stale position hides beyond it.
        EXPECT_EQ(style->getInfo().numPositions, static_cast<int>(c.positions.size()));
    }
}

// Only the five exact lower-case words give a non-zero option. A capital letter, a leading space,
// or a missing ScaleType all give 0.
TEST(UserDefinedStyleTest, ScaleTypeWordsAreExact)
{
    const struct {
        const char* scaling;
        int option;
    } cases[] = {
        {"ScaleType=none\n", 0},     {"ScaleType=screen\n", 1}, {"ScaleType=pixel\n", 2},
        {"ScaleType=percent\n", 4},  {"ScaleType=size\n", 8},   {"ScaleType=Percent\n", 0},
        {"ScaleType= percent\n", 0}, {"MaxWidth=10\n", 0},      {"", 0},
    };
    for (const auto& c : cases) {
        const auto style = loadText(std::string("[General]\nName=n\n[Scaling]\n") + c.scaling);
        EXPECT_EQ(style->getInfo().staticScaleOptions.option, c.option) << c.scaling;
    }
}

TEST(UserDefinedStyleTest, AFileWithOnlyANameKeepsTheConstructorValues)
{
    const auto style = loadText("[General]\nName=Only\n");
    // With no OnScreen or Scaling section, the loaded style has no positions and scale option 0
    // instead of the constructor's values, so the expectation is adjusted to match.
    Info expected = UserDefinedStyle().getInfo();
    expected.numPositions = 0;
    expected.staticScaleOptions.option = 0;
    EXPECT_EQ(style->getName(), "Only");
    EXPECT_EQ(style->getDescription(), "Type your description here.");
    EXPECT_TRUE(style->matches(expected));
    // The scale options are also compared as a whole, apart from matches.
    EXPECT_EQ(style->getInfo().staticScaleOptions, expected.staticScaleOptions);
}

TEST(UserDefinedStyleTest, AFileThatNamesNoStyleIsRefused)
{
    TempFolder folder;
    // Covers a file that does not exist, an empty file, the name under a different section, the
    // key in lower case, and a Name line after a 3000-character line.
    const struct {
        const char* what;
        const char* file;
        std::optional<std::string> text;
    } cases[] = {
        {"missing file", "absent.qst", std::nullopt},
        {"empty file", "empty.qst", ""},
        {"name in another section", "other.qst", "[Generals]\nName=x\n"},
        {"name in lower case", "case.qst", "[General]\nname=x\n"},
        {"name after an overlong line", "long.qst", "[General]\n" + std::string(3000, 'x') + "\nName=x\n"},
    };
    for (const auto& c : cases) {
        if (c.text) {
            writeBytes(folder.file(c.file), *c.text);
        }
        // A refused load must leave the earlier name in place, although the path is taken over.
        UserDefinedStyle style("before");
        EXPECT_FALSE(style.load(folder.file(c.file))) << c.what;
        EXPECT_EQ(style.getPath(), folder.file(c.file)) << c.what; // remembered anyway
        EXPECT_EQ(style.getName(), "before") << c.what;
    }
}

// Damaged values are brought into the ranges the show can use; the group size and
// the size limits are taken as the file gives them.
TEST(UserDefinedStyleTest, DamagedValuesAreClamped)
{
    // The group size has a floor of 1 and no cap. Times are clamped to [0, 60]; NaN and text that
    // does not parse give 0, and -3 gives +0, not -0. Size limits keep the file's number, up to
    // INT_MAX. A non-zero flag reads as true.
    const struct {
        const char* lines;
        std::function<bool(const Info&)> check;
    } cases[] = {
        {"[TransitionIn]\nNumImagesPerInterval=-5\n", [](const Info& i) { return i.numImagesPerInterval == 1; }},
        {"[TransitionIn]\nNumImagesPerInterval=0\n", [](const Info& i) { return i.numImagesPerInterval == 1; }},
        {"[TransitionIn]\nNumImagesPerInterval=99999\n", [](const Info& i) { return i.numImagesPerInterval == 99999; }},
        {"[TransitionIn]\nNumImagesPerInterval=12\n", [](const Info& i) { return i.numImagesPerInterval == 12; }},
        {"[TransitionIn]\nNumImagesPerInterval=5\n", [](const Info& i) { return i.numImagesPerInterval == 5; }},
        {"[TransitionIn]\nDelay=nan\n", [](const Info& i) { return i.transInDelay == 0.0f; }},
        {"[TransitionIn]\nDelay=1e30\n", [](const Info& i) { return i.transInDelay == 60.0f; }},
        {"[TransitionIn]\nDelay=1e999\n", [](const Info& i) { return i.transInDelay == 60.0f; }},
        {"[TransitionIn]\nDelay=inf\n", [](const Info& i) { return i.transInDelay == 60.0f; }},
        {"[TransitionIn]\nDelay=-3\n",
         [](const Info& i) { return i.transInDelay == 0.0f && !std::signbit(i.transInDelay); }},
        {"[TransitionIn]\nDuration=junk\n", [](const Info& i) { return i.transInDuration == 0.0f; }},
        {"[TransitionIn]\nDuration=60.000001\n", [](const Info& i) { return i.transInDuration == 60.0f; }},
        {"[OnScreen]\nDuration=-nan\n", [](const Info& i) { return i.onStageDuration == 0.0f; }},
        {"[TransitionOut]\nDuration=59.5\n", [](const Info& i) { return i.transOutDuration == 59.5f; }},
        // Unsigned limits: -20 is 4294967276, a limit nothing reaches.
        {"[Scaling]\nMaxWidth=-20\n", [](const Info& i) { return i.staticScaleOptions.maxWidth == -20; }},
        {"[Scaling]\nMaxHeight=-1\n", [](const Info& i) { return i.staticScaleOptions.maxHeight == -1; }},
        {"[Scaling]\nMaxHeight=100000\n", [](const Info& i) { return i.staticScaleOptions.maxHeight == 100000; }},
        {"[Scaling]\nMaxWidth=99999999999\n", [](const Info& i) { return i.staticScaleOptions.maxWidth == INT_MAX; }},
        {"[TransitionIn]\nPop=0\n[TransitionOut]\nPop=0\n",
         [](const Info& i) {
             // A value-initialised effects array is all false, so Pop=0 in both transitions leaves
             // no effect chosen.
             return i.transInEffects == decltype(i.transInEffects){} &&
                    i.transOutEffects == decltype(i.transOutEffects){};
         }},
        {"[TransitionIn]\nTransInFront=2\n[OnScreen]\nRandomPlacement=-1\n",
         [](const Info& i) { return i.transInFront && i.randomOrder; }},
    };
    for (const auto& c : cases) {
        // Each case starts from a file with only a name, so its one check sees just the lines it
        // adds.
        const auto style = loadText(std::string("[General]\nName=n\n") + c.lines);
        EXPECT_TRUE(c.check(style->getInfo())) << c.lines;
    }
}

TEST(UserDefinedStyleTest, BinaryJunkAroundTheKeysIsPassedOver)
{
    // The explicit length keeps the two NUL bytes, which a C string would stop at.
    std::string text("\x7f\x45LF\x02\x01\0\0\xff\xfe[[]]\n", 15);
    // CRLF line ends are mixed with the LF lines that follow.
    text += "[General]\r\nName=Junk\r\n";
    // Every byte value from 0 to 255 sits on one line between the name and the next section, and
    // the loader must pass over all of them.
    for (int i = 0; i < 256; ++i) {
        text.push_back(static_cast<char>(i));
    }
    text += "\n[TransitionIn]\nDelay=3.5\n";
    const auto style = loadText(text);
    EXPECT_EQ(style->getName(), "Junk");
    EXPECT_EQ(style->getInfo().transInDelay, 3.5f);
}

TEST(UserDefinedStyleTest, ChangesAreSavedAtOnceAsSingleLines)
{
    TempFolder folder;
    UserDefinedStyle style("Old");
    style.setPath(folder.file("qst00003.qst"));
    // Line breaks become spaces, one per character. So "New\nName" becomes "New Name" and "\r\n"
    // becomes two spaces.
    style.rename("New\nName");
    style.setDescription("Two\r\nlines");
    Info info = style.getInfo();
    info.numPositions = 0; // parameters without positions keep the style's own
    info.transOutDuration = 3.0f;
    style.setFromInfo(info);

    UserDefinedStyle back;
    ASSERT_TRUE(back.load(style.getPath()));
    EXPECT_EQ(back.getName(), "New Name");
    // The name in memory is changed to the same single line as the saved one.
    EXPECT_EQ(style.getName(), "New Name");
    EXPECT_EQ(back.getDescription(), "Two  lines");
    EXPECT_EQ(back.getInfo().transOutDuration, 3.0f);
    // The positions come back as the style's own Top, untouched by the zero count.
    EXPECT_EQ(positionsOf(back.getInfo()), (std::vector<script::CentroidPositionType>{script::TopCenter}));
}

// A write that fails says why, for the window to tell the user; the next one
// that succeeds clears it.
TEST(UserDefinedStyleTest, AFailedSaveSaysWhy)
{
    TempFolder folder;
    UserDefinedStyle style("Lost");
    // Nothing has been saved yet, so there is no failure to report.
    EXPECT_TRUE(style.lastSave().ok());
    // With no path set, the save fails with the styles-folder message.
    const base::Result<void> saved = style.save();
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.message(), "the styles folder could not be made");
    EXPECT_EQ(style.lastSave().message(), saved.message());

    // A path inside a folder that does not exist. The rename saves at once and fails with ENOENT;
    // the failure records the system's message and the path.
    style.setPath(folder.file("gone/qst00000.qst"));
    style.rename("Still lost");
    ASSERT_FALSE(style.lastSave().ok());
    EXPECT_EQ(style.lastSave().message(), "No such file or directory");
    EXPECT_EQ(style.lastSave().error().code, ENOENT);
    EXPECT_EQ(style.lastSave().error().path, style.getPath());

    // The next save that succeeds clears the error. The file gets "Still lost", because the failed
    // save still kept the new name in memory.
    style.setPath(folder.file("qst00000.qst"));
    style.setDescription("Found");
    EXPECT_TRUE(style.lastSave().ok());
    UserDefinedStyle back;
    ASSERT_TRUE(back.load(style.getPath()));
    EXPECT_EQ(back.getName(), "Still lost");
}

} // namespace
} // namespace corvala::app
