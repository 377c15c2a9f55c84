/*
 * Tests four rules behind a detail page. PlacementNumbers numbers the chosen positions 1 to n
 * without gaps as positions are pressed and released. EffectBoxRule keeps one effect box checked
 * and turns effects off when blending is missing. ScaleSizeRule decides which size lists apply to
 * each scale option and which sizes are written. scale_lists maps a stored value to a list entry.
 * Two local helpers turn a PlacementNumbers into its nine numbers and a set of codes into a Boxes
 * array.
 */
#include "app/gui/rules/EffectBoxRule.h"
#include "app/gui/rules/PlacementNumbers.h"
#include "app/gui/rules/ScaleListChoice.h"
#include "app/gui/rules/ScaleSizeRule.h"

#include <gtest/gtest.h>

namespace corvala::gui {
namespace {

// Position indices for PlacementNumbers; LowerRight is the last of the nine slots in the expected
// vectors.
constexpr int Center = 0;
constexpr int Top = 1;
constexpr int LowerRight = 8;

// Collects number(i) for every position, with 0 for a position not chosen, so a whole state
// compares in one EXPECT.
std::vector<int> numbers(const PlacementNumbers& p)
{
    std::vector<int> n;
    for (int i = 0; i < PlacementNumbers::NumPositions; ++i) {
        n.push_back(p.number(i));
    }
    return n;
}

TEST(PlacementNumbers, PressAndReleaseKeepTheNumbersWithoutGaps)
{
    PlacementNumbers p;
    // Load order gives the numbers: Top 1, Center 2, LowerRight 3. nextFree is one past the
    // highest.
    p.load({Top, Center, LowerRight});
    EXPECT_EQ(numbers(p), (std::vector<int>{2, 1, 0, 0, 0, 0, 0, 0, 3}));
    EXPECT_EQ(p.nextFree(), 4);

    // Releasing Center, number 2, moves LowerRight down from 3 to 2. release returns the remaining
    // positions in number order.
    EXPECT_EQ(p.release(Center), (std::vector<int>{Top, LowerRight}));
    EXPECT_EQ(p.number(Top), 1);
    EXPECT_EQ(p.number(LowerRight), 2);
    EXPECT_EQ(p.nextFree(), 3);

    // press gives Center the next free number, 3, and returns the whole order.
    EXPECT_EQ(p.press(Center), (std::vector<int>{Top, LowerRight, Center}));
    EXPECT_EQ(p.number(Center), 3);

    p.release(Top);
    p.release(LowerRight);
    // The last one released: the center comes back as the only position.
    EXPECT_EQ(p.release(Center), (std::vector<int>{Center}));
    // Releasing the last position leaves Center numbered 1 and nextFree at 2.
    EXPECT_EQ(numbers(p), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.nextFree(), 2);
}

TEST(PlacementNumbers, RepeatedAndUnknownPositionsArePassedOver)
{
    PlacementNumbers p;
    // The second Top and the out-of-range 42 and -1 are skipped, so Top gets 1 and LowerRight 2.
    p.load({Top, Top, 42, -1, LowerRight});
    EXPECT_EQ(p.order(), (std::vector<int>{Top, LowerRight}));
    EXPECT_EQ(p.nextFree(), 3);
    // An empty load clears the order; a press afterwards gives Top alone.
    p.load({});
    EXPECT_EQ(p.order(), std::vector<int>{});
    EXPECT_EQ(p.press(Top), std::vector<int>{Top});
}

// Boxes is indexed by effect code. The listed codes are set true and all others stay false from
// the value-initialisation.
EffectBoxRule::Boxes boxesOf(std::initializer_list<int> codes)
{
    EffectBoxRule::Boxes boxes{};
    for (const int c : codes) {
        boxes[c] = true;
    }
    return boxes;
}

TEST(EffectBoxRule, TheLastEffectCannotBeCleared)
{
    EffectBoxRule rule;
    rule.loaded(boxesOf({2}));
    auto boxes = boxesOf({});
    // With only code 2 loaded, clearing it gives Stop, and clicked puts code 2 back into the boxes
    // passed in.
    EXPECT_EQ(rule.clicked(boxes), EffectBoxRule::Outcome::Stop);
    EXPECT_EQ(boxes, boxesOf({2}));

    // Two checked, one cleared: the other is remembered and restored later.
    rule.loaded(boxesOf({2, 3}));
    boxes = boxesOf({3});
    // Clearing 2 out of {2, 3} gives Transfer, and the remaining 3 is the box restored when it is
    // cleared in turn.
    EXPECT_EQ(rule.clicked(boxes), EffectBoxRule::Outcome::Transfer);
    boxes = boxesOf({});
    EXPECT_EQ(rule.clicked(boxes), EffectBoxRule::Outcome::Stop);
    EXPECT_EQ(boxes, boxesOf({3}));
}

// A style file may hold no effect in a direction: nothing to restore, and
// nothing reaches the project until the user checks a box.
TEST(EffectBoxRule, NoEffectLoadedLeavesTheBoxesEmptyUntilOneIsChecked)
{
    EffectBoxRule rule;
    rule.loaded(boxesOf({4}));
    // A second load with no box checked forgets the earlier single effect 4. lastSingle reads -1,
    // and a clear has nothing to restore.
    rule.loaded(boxesOf({}));
    EXPECT_EQ(rule.lastSingle(), -1);
    auto boxes = boxesOf({});
    EXPECT_EQ(rule.clicked(boxes), EffectBoxRule::Outcome::Stop);
    EXPECT_EQ(boxes, boxesOf({}));
    boxes = boxesOf({7});
    // Checking a box from empty gives Transfer and makes 7 the remembered single.
    EXPECT_EQ(rule.clicked(boxes), EffectBoxRule::Outcome::Transfer);
    EXPECT_EQ(rule.lastSingle(), 7);
}

TEST(EffectBoxRule, WithoutBlendingTheSixFadingEffectsAreOff)
{
    EffectBoxRule rule(AlphaSupport::Missing);
    std::vector<int> off;
    for (int code = 0; code < EffectBoxRule::NumEffects; ++code) {
        if (!rule.enabled(code)) {
            off.push_back(code);
        }
    }
    EXPECT_EQ(off, (std::vector<int>{1, 5, 8, 9, 10, 11}));
    // setAlphaSupport changes the same rule afterwards, and the disabled codes come back on.
    rule.setAlphaSupport(AlphaSupport::Supported);
    EXPECT_TRUE(rule.enabled(1));
}

TEST(EffectBoxRule, TheFirstDifferingCodeIsTransferred)
{
    // Equal arrays give -1. Otherwise the result is the lowest code set in one array and not the
    // other: here 4, set only in the second, comes before 5 and 9.
    EXPECT_EQ(EffectBoxRule::firstDifference(boxesOf({0, 5}), boxesOf({0, 5})), -1);
    EXPECT_EQ(EffectBoxRule::firstDifference(boxesOf({0, 5, 9}), boxesOf({0, 4})), 4);
}

TEST(ScaleSizeRule, EachOptionWritesItsListsOrKeepsTheLastSizes)
{
    using T = compiler::AutoShowTypes;
    using L = ScaleSizeRule::List;
    const struct {
        int option;
        bool pixelsOn, percentOn;
        T::StaticScaleOptions written;
    } steps[] = {
        // Loaded as 640 x 480 pixels; the lists show 800 x 600 pixels and 50 x 40 %.
        {T::FitInsideMargins, false, false, {T::FitInsideMargins, 640, 480}},
        {T::FitFraction, false, true, {T::FitFraction, 50, 40}},
        {T::NoStaticScale, false, false, {T::NoStaticScale, 50, 40}},
        {T::FitPixels, true, false, {T::FitPixels, 800, 600}},
        {T::FitInsideMargins, false, false, {T::FitInsideMargins, 800, 600}},
    };
    ScaleSizeRule rule;
    rule.loaded({T::FitPixels, 640, 480});
    for (const auto& step : steps) {
        // The rule keeps the last sizes written. FitInsideMargins and NoStaticScale repeat them:
        // 640 x 480 from the load at first, 50 x 40 after FitFraction, and 800 x 600 after
        // FitPixels.
        EXPECT_EQ(rule.scaleFor(step.option, {800, 600, 50, 40}), step.written) << step.option;
        // In these steps only FitPixels enables the pixel lists and only FitFraction the percent
        // lists.
        EXPECT_EQ(ScaleSizeRule::listEnabled(L::PixelWidth, step.option), step.pixelsOn) << step.option;
        EXPECT_EQ(ScaleSizeRule::listEnabled(L::PixelHeight, step.option), step.pixelsOn) << step.option;
        EXPECT_EQ(ScaleSizeRule::listEnabled(L::PercentWidth, step.option), step.percentOn) << step.option;
        EXPECT_EQ(ScaleSizeRule::listEnabled(L::PercentHeight, step.option), step.percentOn) << step.option;
    }
}

TEST(ScaleLists, EntriesTextsAndChoices)
{
    using namespace scale_lists;
    EXPECT_EQ(entries(ListKind::Pixels).size(), 15u);
    EXPECT_EQ(entries(ListKind::Percent).size(), 19u);
    // Percent entries are held in tenths, so 333 shows as "33.3%" and 1000 as "100.0%"; pixel
    // values print as they are.
    EXPECT_EQ(entryText(ListKind::Percent, 333).toStdString(), "33.3%");
    EXPECT_EQ(entryText(ListKind::Percent, 1000).toStdString(), "100.0%");
    EXPECT_EQ(entryText(ListKind::Pixels, 450).toStdString(), "450");

    const struct {
        ListKind kind;
        int value;
        OptionActive active;
        int entry;
    } cases[] = {
        {ListKind::Pixels, 420, OptionActive::Yes, 5},    // 450
        {ListKind::Pixels, 450, OptionActive::Yes, 5},    // exactly an entry
        {ListKind::Pixels, 100, OptionActive::Yes, 0},    // below the list: 200
        {ListKind::Pixels, 1200, OptionActive::Yes, 14},  // above: the largest, 900
        {ListKind::Pixels, 420, OptionActive::No, 6},     // 500
        {ListKind::Percent, 333, OptionActive::Yes, 3},   // 33.3%
        {ListKind::Percent, 5000, OptionActive::Yes, 18}, // above: 100.0%
        {ListKind::Percent, 333, OptionActive::No, 6},    // 45.0%
    };
    // An active value takes an entry at or above it, so 420 maps to 450. Values past either end
    // take the first or the last entry. An inactive option gives InactiveEntry whatever the value.
    for (const auto& c : cases) {
        EXPECT_EQ(choose(c.kind, c.value, c.active), c.entry) << c.value;
    }
    // InactiveEntry is one index shared by both lists, so it must stay inside the shorter list of
    // 15 pixel entries.
    EXPECT_EQ(entries(ListKind::Percent)[InactiveEntry], 450);
    EXPECT_EQ(entries(ListKind::Pixels)[InactiveEntry], 500);
}

} // namespace
} // namespace corvala::gui
