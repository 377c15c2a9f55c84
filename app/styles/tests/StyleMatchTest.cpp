/*
 * Checks how a built-in show style is applied to, and compared with, a project's show parameters.
 * Each test takes a row from the built-in table by name and copies it onto parameters whose
 * non-style fields differ from the defaults. It then checks five things: copyTo leaves those
 * fields alone; every style field counts exactly in matches; fields outside the style and
 * positions beyond its count are ignored; a damaged position count is refused; and a built-in
 * style ignores renaming and setters.
 */
#include "app/styles/BuiltInStyles.h"
#include "app/styles/UserDefinedStyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string_view>

namespace corvala::app {
namespace {

using compiler::AutoShowTypes;
using Info = ShowStylesDb::Info;

// The table row of the built-in style with that name.
const BuiltInShowStyle::Row& builtInRow(std::string_view name)
{
    // A linear scan of the whole table; the first row whose name is equal wins.
    for (const BuiltInShowStyle::Row& row : builtInStyleRows()) {
        if (row.name == name) {
            return row;
        }
    }
    // The test is marked failed but goes on. The first row is returned so the caller still gets a
    // valid reference.
    ADD_FAILURE() << "no built-in style " << name;
    return builtInStyleRows().front();
}

// Project parameters that differ from the defaults in every field a style leaves
// alone, so that a style that touches one of them shows up.
Info projectInfo()
{
    // Each field set here differs from a default-built Info, so a style that overwrote one of them
    // would be caught.
    Info info;
    info.imageQuality = AutoShowTypes::BestQuality;
    info.framesPerSec = 30;
    info.margin = 7;
    info.viewport = {100, 200, 9000, 9500};
    info.repeatShow = false;
    info.numPositions = 2;
    info.positions[0] = script::TopLeft;
    info.positions[1] = script::BottomRight;
    return info;
}

// Only the fields a style leaves alone are checked. The positions are not checked, since a
// fixed-order style replaces them.
void expectProjectFieldsKept(const Info& info)
{
    const Info project = projectInfo();
    EXPECT_EQ(info.imageQuality, project.imageQuality);
    EXPECT_EQ(static_cast<int>(info.framesPerSec), 30);
    EXPECT_EQ(static_cast<int>(info.margin), 7);
    EXPECT_EQ(info.viewport.left, 100);
    EXPECT_EQ(info.viewport.bottom, 9500);
    EXPECT_FALSE(info.repeatShow);
}

TEST(StyleMatchTest, AStyleMatchesTheParametersItWasCopiedTo)
{
    const BuiltInShowStyle shuffle(builtInRow("Shuffle"));
    Info info = projectInfo();
    shuffle.copyTo(info);
    EXPECT_TRUE(shuffle.matches(info));
    expectProjectFieldsKept(info);
    // Shuffle's three positions replace the project's two, so the count check must pass before
    // index 2 is read.
    ASSERT_EQ(info.numPositions, 3);
    EXPECT_EQ(info.positions[0], script::LeftCenter);
    EXPECT_EQ(info.positions[2], script::RightCenter);
}

TEST(StyleMatchTest, ARandomStyleKeepsTheProjectPositionsAndIgnoresThem)
{
    // A random-order style sets randomOrder but leaves the project's positions as they were. The
    // match then ignores positions entirely, even nine copies of Center.
    const BuiltInShowStyle random(builtInRow("Shuffle - Random"));
    Info info = projectInfo();
    random.copyTo(info);
    expectProjectFieldsKept(info);
    EXPECT_TRUE(info.randomOrder);
    ASSERT_EQ(info.numPositions, 2);
    EXPECT_EQ(info.positions[0], script::TopLeft);
    EXPECT_EQ(info.positions[1], script::BottomRight);
    EXPECT_TRUE(random.matches(info));
    info.numPositions = 9;
    info.positions.fill(script::Center);
    EXPECT_TRUE(random.matches(info));
}

// Each change of one style field makes the parameters no longer match.
TEST(StyleMatchTest, EveryStyleFieldCountsExactly)
{
    // Each case changes a single field by the smallest step. For floats, nextafter moves one unit
    // in the last place, so matches must compare times exactly and not with a tolerance.
    const struct {
        const char* what;
        std::function<void(Info&)> change;
    } cases[] = {
        {"delay one ulp up", [](Info& i) { i.transInDelay = std::nextafter(i.transInDelay, 100.0f); }},
        {"delay one ulp down", [](Info& i) { i.transInDelay = std::nextafter(i.transInDelay, 0.0f); }},
        {"in duration", [](Info& i) { i.transInDuration = std::nextafter(i.transInDuration, 100.0f); }},
        {"stay", [](Info& i) { i.onStageDuration = std::nextafter(i.onStageDuration, 100.0f); }},
        {"out duration", [](Info& i) { i.transOutDuration = std::nextafter(i.transOutDuration, 0.0f); }},
        {"in effect", [](Info& i) { i.transInEffects[AutoShowTypes::EffectCut] = true; }},
        {"out effect", [](Info& i) { i.transOutEffects[AutoShowTypes::EffectFade] = false; }},
        {"group", [](Info& i) { i.numImagesPerInterval = 3; }},
        {"in front", [](Info& i) { i.transInFront = !i.transInFront; }},
        {"random", [](Info& i) { i.randomOrder = true; }},
        {"scale option", [](Info& i) { i.staticScaleOptions.option = AutoShowTypes::FitPixels; }},
        {"max width", [](Info& i) { i.staticScaleOptions.maxWidth = 501; }},
        {"max height", [](Info& i) { i.staticScaleOptions.maxHeight = 499; }},
        {"position count", [](Info& i) { i.numPositions = 0; }},
        {"position order", [](Info& i) { std::swap(i.positions[0], i.positions[3]); }},
    };
    const BuiltInShowStyle dueling(builtInRow("Dueling diagonals")); // 7.4 s and 1.4 s are not exact in binary
    for (const auto& c : cases) {
        Info info = projectInfo();
        // Fresh parameters are used for every case so changes do not pile up. The unchanged copy
        // must match first, so a later mismatch comes from the one change alone.
        dueling.copyTo(info);
        ASSERT_TRUE(dueling.matches(info));
        c.change(info);
        EXPECT_FALSE(dueling.matches(info)) << c.what;
    }
}

TEST(StyleMatchTest, ParametersOutsideTheStyleDoNotCount)
{
    const BuiltInShowStyle morpher(builtInRow("Morpher"));
    Info info = projectInfo();
    morpher.copyTo(info);
    // None of these fields belong to the style, so changing them must not break the match.
    info.framesPerSec = 120;
    info.margin = 100;
    info.repeatShow = true;
    info.imageQuality = AutoShowTypes::FairQuality;
    info.positions[5] = script::TopLeft; // beyond the style's one position
    EXPECT_TRUE(morpher.matches(info));
}

TEST(StyleMatchTest, ADamagedPositionCountIsNeverUsedAsAnIndex)
{
    const BuiltInShowStyle morpher(builtInRow("Morpher"));
    Info info = projectInfo();
    morpher.copyTo(info);
    // Counts outside 0 to 9 are refused rather than used to read past the positions.
    info.numPositions = 1000;
    EXPECT_FALSE(morpher.matches(info));
    info.numPositions = -1;
    EXPECT_FALSE(morpher.matches(info));

    UserDefinedStyle style("Damaged");
    info.numPositions = 1000; // taken as the nine there are
    // setFromInfo clamps the count instead of refusing it.
    style.setFromInfo(info);
    EXPECT_EQ(style.getInfo().numPositions, 9);
}

TEST(StyleMatchTest, BuiltInStylesCannotBeChanged)
{
    BuiltInShowStyle chaos(builtInRow("Total Chaos"));
    // Taken before the changes, so the final match shows that setFromInfo left the built-in
    // style's info as it was.
    const Info before = chaos.getInfo();
    chaos.rename("Calm");
    chaos.setDescription("Calm.");
    chaos.setFromInfo(projectInfo());
    EXPECT_EQ(chaos.getName(), "Total Chaos");
    EXPECT_EQ(chaos.getDescription(), "Lots of effects combined with fast timing resulting in 'chaos'.");
    EXPECT_TRUE(chaos.matches(before));
    EXPECT_FALSE(chaos.isUserDefined());
}

} // namespace
} // namespace corvala::app
