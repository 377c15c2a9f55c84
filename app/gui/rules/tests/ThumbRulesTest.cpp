/*
 * Checks the pure rules of the thumbnail view. ThumbLayout maps a window size, a record count and
 * a thumbnail size to cells, columns, rows, scroll positions, hits, record ranges and scroll bar
 * values. ThumbSelection applies plain, Ctrl and Shift clicks and keeps its selection by record
 * id. Further tests cover position numbering, thumbnail scaling, the status texts of one selected
 * record, and a cache held to a byte budget. layoutOf shows names and numbers at size 100 unless
 * told otherwise.
 */
#include "app/gui/rules/ByteBoundedCache.h"
#include "app/gui/rules/ThumbLayout.h"
#include "app/gui/rules/ThumbNumbering.h"
#include "app/gui/rules/ThumbSelection.h"
#include "app/gui/rules/ThumbStatusTexts.h"
#include "app/gui/rules/ThumbnailSize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace corvala::gui {
namespace {

// Defaults of size 100 with both labels give cells of 120 x 144 on a pitch of 125 x 149.
ThumbLayout layoutOf(int width, int height, int records, int size = 100, bool names = true, bool numbers = true)
{
    return ThumbLayout(ThumbLayoutInput{width, height, records, size, names, numbers});
}

TEST(ThumbLayoutTest, CellsColumnsAndRows)
{
    // Cells are 20 wider than the size; each shown label adds 12 to the height (120, 132, 144).
    // Rows step by cell height plus 5, so at 149: 300 holds 2 rows with 2 left, 303 leaves 5 and
    // 304 leaves 6. Only more than 5 left over counts as a partial row. The widest case has a
    // pitch of 50, so 38 columns fit in 1920; 10000 records then need ceil(10000 / 38) = 264 rows.
    const struct {
        int width, height, records, size;
        bool names, numbers;
        int cellWidth, cellHeight, columns, visibleRows;
        bool partial;
        int totalRows;
        bool scrolling;
    } cases[] = {
        // 300 wide at 100: cells 120 wide, a pitch of 125, two columns.
        {300, 500, 5, 100, true, true, 120, 144, 2, 3, true, 3, false},
        // Five records in two columns need three rows; two visible rows scroll.
        {300, 300, 5, 100, true, true, 120, 144, 2, 2, false, 3, true},
        {300, 303, 5, 100, true, true, 120, 144, 2, 2, false, 3, true}, // remainder 5: no partial row
        {300, 304, 5, 100, true, true, 120, 144, 2, 2, true, 3, true},  // remainder 6: a partial row
        {300, 300, 5, 100, false, false, 120, 120, 2, 2, true, 3, true},
        {300, 300, 5, 100, true, false, 120, 132, 2, 2, true, 3, true},
        // Never fewer than one column, one visible row and one total row.
        {10, 10, 0, 250, true, true, 270, 294, 1, 1, false, 1, false},
        {1920, 1000, 10000, 25, true, true, 45, 69, 38, 13, true, 264, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + std::to_string(c.size));
        const ThumbLayout layout = layoutOf(c.width, c.height, c.records, c.size, c.names, c.numbers);
        EXPECT_EQ(layout.cellWidth(), c.cellWidth);
        EXPECT_EQ(layout.cellHeight(), c.cellHeight);
        EXPECT_EQ(layout.columns(), c.columns);
        EXPECT_EQ(layout.visibleRows(), c.visibleRows);
        EXPECT_EQ(layout.partialRow(), c.partial);
        EXPECT_EQ(layout.totalRows(), c.totalRows);
        EXPECT_EQ(layout.scrolling(), c.scrolling);
    }
}

TEST(ThumbLayoutTest, FirstRowFollowsTheScrollPositionAndBack)
{
    // 100 rows of two, 3 visible: 98 first rows over 0..10000.
    const ThumbLayout layout = layoutOf(300, 450, 200);
    ASSERT_EQ(layout.visibleRows(), 3);
    ASSERT_EQ(layout.totalRows(), 100);
    const struct {
        int position, first;
    } cases[] = {{0, 0}, {102, 0}, {103, 1}, {5000, 49}, {9999, 97}, {10000, 97}, {-5, 0}, {20000, 97}};
    for (const auto& c : cases) {
        EXPECT_EQ(layout.firstRowAt(c.position), c.first) << c.position;
    }
    // positionOf must lead back to the same first row for every row that can come first.
    for (int first = 0; first <= layout.lastFirstRow(); ++first) {
        EXPECT_EQ(layout.firstRowAt(layout.positionOf(first)), first);
    }
    // Without scrolling the first row is always 0.
    EXPECT_EQ(layoutOf(300, 1000, 5).firstRowAt(10000), 0);
    EXPECT_EQ(layoutOf(300, 1000, 5).positionOf(3), 0);
}

TEST(ThumbLayoutTest, CellsAndHits)
{
    // Cells start at a margin of 5, so cell 3 (row 1, column 1) starts at 5 + 125, 5 + 149.
    // recordOfCell adds the first row times 2 columns to the cell index.
    const ThumbLayout layout = layoutOf(300, 300, 5); // 2 columns, cells 120 x 144, pitch 125 x 149
    EXPECT_EQ(layout.cellRect(0), QRect(5, 5, 120, 144));
    EXPECT_EQ(layout.cellRect(3), QRect(130, 154, 120, 144));
    EXPECT_EQ(layout.recordOfCell(3, 1), -1); // first row 1: cell 3 would be record 5, past the last
    EXPECT_EQ(layout.recordOfCell(2, 1), 4);

    // recordInCell counts only points inside a cell, while recordAt gives each cell its whole
    // pitch. isPastLastRecord is true for a point in a column that is in range but beyond the last
    // record: with 5 records, row 2 column 1 would be record 5.
    const struct {
        QPoint point;
        int first;
        int inCell;  // the strict hit of clicks
        int atPitch; // the hit of drags and drops
        bool past;
    } cases[] = {
        {{10, 10}, 0, 0, 0, false},    {{127, 10}, 0, -1, 0, false}, // the gap right of record 0 belongs to it by pitch
        {{10, 151}, 0, -1, 0, false},                                // the gap below record 0
        {{2, 2}, 0, -1, 0, false},                                   // the margin truncates into the first cell
        {{140, 160}, 0, 3, 3, false},  {{290, 10}, 0, -1, -1, false}, // right of the last column
        {{140, 310}, 0, -1, -1, true},                                // row 2 column 1: past record 4
        {{10, 310}, 0, 4, 4, false},   {{10, 460}, 0, -1, -1, true},  // below the last row
        {{10, 10}, 1, 2, 2, false},                                   // scrolled by a row
        {{140, 160}, 1, -1, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x()) + "," + std::to_string(c.point.y()));
        EXPECT_EQ(layout.recordInCell(c.point, c.first), c.inCell);
        EXPECT_EQ(layout.recordAt(c.point, c.first), c.atPitch);
        EXPECT_EQ(layout.isPastLastRecord(c.point, c.first), c.past);
    }
}

TEST(ThumbLayoutTest, WantedRangeCoversTheVisibleRowsAndOneMore)
{
    // Two columns and 3 visible rows plus one more give eight records from first row times 2. From
    // row 97 the range ends at the last record, 199. Without records the range is empty.
    const ThumbLayout layout = layoutOf(300, 450, 200); // 2 columns, 3 visible rows
    const struct {
        int first, from, to;
    } cases[] = {{0, 0, 7}, {10, 20, 27}, {97, 194, 199}};
    for (const auto& c : cases) {
        const ThumbLayout::Range range = layout.wantedRange(c.first);
        EXPECT_EQ(range.first, c.from);
        EXPECT_EQ(range.last, c.to);
    }
    EXPECT_LT(layoutOf(300, 450, 0).wantedRange(0).last, 0);
}

TEST(ThumbLayoutTest, ScrollingARecordIntoView)
{
    const ThumbLayout layout = layoutOf(300, 450, 200); // 3 visible rows
    // Record 9 sits in row 4, already among rows 3..5, so the first row stays.
    EXPECT_EQ(layout.firstRowShowing(9, 3), 3);         // row 4 is in view
    // Record 20 sits in row 10, which comes in as the bottom row: 10 - 3 + 1 = 8.
    EXPECT_EQ(layout.firstRowShowing(20, 3), 8);        // row 10 comes in at the bottom
    EXPECT_EQ(layout.firstRowShowing(2, 3), 0);         // row 1: 1 - 3 + 1 clamps to 0
    // Record 199 sits in row 99, so 99 - 3 + 1 = 97, the last first row.
    EXPECT_EQ(layout.firstRowShowing(199, 0), 97);
}

TEST(ThumbLayoutTest, VisibleRecordsCellsAndTheScrollBar)
{
    // The bar value fits first times 10000 over 98, rounded: 49 gives 5000 and 97 gives 9898.
    // cellOfRecord is record minus first row times 2 when that lands in a shown cell. A layout of
    // 5 records answers 3 and 5 for record 5 even though no record 5 exists.
    const struct {
        int height, records, first;
        int from, to;         // the records in cells
        int cellOf5, cellOf2; // -1 when not in a cell
        ThumbLayout::ScrollBar bar;
    } cases[] = {
        // 2 columns of 3 full rows, 98 first rows: a row is 103 of 10000, a page 306.
        {450, 200, 0, 0, 5, 5, 2, {10000, 103, 306, 0}},
        {450, 200, 49, 98, 103, -1, -1, {10000, 103, 306, 5000}},
        {450, 200, 97, 194, 199, -1, -1, {10000, 103, 306, 9898}},
        // 2 full rows and a partly shown one, 2 first rows: the last record is in a cell.
        {400, 5, 1, 2, 4, 3, 0, {10000, 5000, 10000, 5000}},
        // Everything fits: no scrolling, and a bar of 0..0.
        {1000, 5, 0, 0, 4, 5, 2, {0, 1, 1, 0}},
        {1000, 0, 0, 0, -1, 5, 2, {0, 1, 1, 0}}, // no records: an empty range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " " + std::to_string(c.records) + " " + std::to_string(c.first));
        // Every case is 300 wide, so two columns.
        const ThumbLayout layout = layoutOf(300, c.height, c.records);
        const ThumbLayout::Range range = layout.visibleRecords(c.first);
        EXPECT_EQ(range.first, c.from);
        EXPECT_EQ(range.last, c.to);
        EXPECT_EQ(layout.cellOfRecord(5, c.first), c.cellOf5);
        EXPECT_EQ(layout.cellOfRecord(2, c.first), c.cellOf2);
        const ThumbLayout::ScrollBar bar = layout.scrollBar(c.first);
        EXPECT_EQ(bar.maximum, c.bar.maximum);
        EXPECT_EQ(bar.singleStep, c.bar.singleStep);
        EXPECT_EQ(bar.pageStep, c.bar.pageStep);
        EXPECT_EQ(bar.value, c.bar.value);
    }
}

TEST(ThumbLayoutTest, ThumbnailCentre)
{
    // Only the number label moves the centre: 144/2 = 72 with both labels, and 60 when the name
    // label alone is shown.
    EXPECT_EQ(layoutOf(300, 300, 5, 100, true, true).thumbnailCentreY(), 72);
    EXPECT_EQ(layoutOf(300, 300, 5, 100, true, false).thumbnailCentreY(), 60);
}

TEST(ThumbSelectionTest, Clicks)
{
    struct Click {
        int index;
        ClickKind kind;
    };
    const struct {
        const char* name;
        std::vector<Click> clicks;
        std::vector<int> selected;
        int anchor;
    } cases[] = {
        {"plain selects one", {{3, ClickKind::Plain}}, {3}, 3},
        {"plain again deselects", {{3, ClickKind::Plain}, {3, ClickKind::Plain}}, {}, 3},
        {"plain on one of several keeps it alone",
         {{1, ClickKind::Plain}, {2, ClickKind::Ctrl}, {2, ClickKind::Plain}},
         {2},
         2},
        {"ctrl adds and moves the anchor", {{1, ClickKind::Plain}, {4, ClickKind::Ctrl}}, {1, 4}, 4},
        {"ctrl off leaves the anchor",
         {{1, ClickKind::Plain}, {4, ClickKind::Ctrl}, {5, ClickKind::Ctrl}, {4, ClickKind::Ctrl}},
         {1, 5},
         5},
        {"shift from a plain click", {{3, ClickKind::Plain}, {7, ClickKind::Shift}}, {3, 4, 5, 6, 7}, 7},
        {"shift keeps its range anchor",
         {{3, ClickKind::Plain}, {7, ClickKind::Shift}, {1, ClickKind::Shift}},
         {1, 2, 3},
         1},
        {"a plain click ends the range",
         {{3, ClickKind::Plain}, {7, ClickKind::Shift}, {5, ClickKind::Plain}, {6, ClickKind::Shift}},
         {5, 6},
         6},
        {"shift without an anchor selects the one", {{4, ClickKind::Shift}}, {4}, 4},
        {"outside the records nothing changes", {{2, ClickKind::Plain}, {10, ClickKind::Plain}}, {2}, 2},
    };
    // Each case starts on 10 unselected records. Index 10 lies outside them, so the click in the
    // last case changes nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ThumbSelection selection;
        selection.resize(10);
        for (const Click& click : c.clicks) {
            selection.click(click.index, click.kind);
        }
        EXPECT_EQ(selection.selectedIndexes(), c.selected);
        EXPECT_EQ(selection.selectedCount(), static_cast<int>(c.selected.size()));
        EXPECT_EQ(selection.anchor(), c.anchor);
    }
}

// Records 11..14 with 12 and 14 selected and 14 the anchor, then the records change.
TEST(ThumbSelectionTest, TheSelectionFollowsItsRecordsById)
{
    const std::vector<std::uint64_t> before = {11, 12, 13, 14};
    const struct {
        const char* change;
        std::vector<std::uint64_t> after;
        std::vector<int> selected;
        int anchor;
    } cases[] = {
        {"reversed", {14, 13, 12, 11}, {0, 2}, 0},
        {"12 removed", {11, 13, 14}, {2}, 2},
        {"one added in front", {10, 11, 12, 13, 14}, {2, 4}, 4},
        {"both removed", {11, 13}, {}, -1},
        {"all removed", {}, {}, -1},
    };
    for (const auto& c : cases) {
        ThumbSelection selection;
        selection.resize(4);
        // Indexes 1 and 3 are ids 12 and 14. The anchor becomes the last index set, so 3, as
        // setSelected({1, 2}) below leaves the anchor at 2.
        selection.setSelected({1, 3});
        selection.followRecords(before, c.after);
        EXPECT_EQ(selection.count(), static_cast<int>(c.after.size())) << c.change;
        EXPECT_EQ(selection.selectedIndexes(), c.selected) << c.change;
        EXPECT_EQ(selection.selectedCount(), static_cast<int>(c.selected.size())) << c.change;
        EXPECT_EQ(selection.anchor(), c.anchor) << c.change;
    }
}

TEST(ThumbSelectionTest, OneRuleApplicationPerPress)
{
    ThumbSelection selection;
    selection.resize(5);
    // Unselected: the press selects; the release of the same press must not click again.
    EXPECT_EQ(selection.whenToApply(2), ThumbSelection::ApplyAt::Press);
    selection.click(2, ClickKind::Plain);
    EXPECT_EQ(selection.whenToApply(2), ThumbSelection::ApplyAt::Release);
    EXPECT_TRUE(selection.isSelected(2));

    // Ctrl-clicking a selected record in a selection of three leaves two.
    selection.click(3, ClickKind::Ctrl);
    selection.click(4, ClickKind::Ctrl);
    // The second Ctrl click on 3 removes it from {2, 3, 4}, leaving two.
    selection.click(3, ClickKind::Ctrl);
    EXPECT_EQ(selection.selectedCount(), 2);
    EXPECT_EQ(manySelectedTexts(selection.selectedCount(), 5)[0], "2 records selected.");

    selection.selectAll();
    EXPECT_EQ(selection.selectedCount(), 5);
    selection.setSelected({1, 2});
    EXPECT_EQ(selection.selectedIndexes(), (std::vector<int>{1, 2}));
    EXPECT_EQ(selection.anchor(), 2);
}

TEST(ThumbNumberingTest, PositionsCycleOverExistingFiles)
{
    // Existing files take positions 1..N in turn and a missing file gets 0, so the cycle skips it;
    // with no positions every number is 0.
    const struct {
        std::vector<bool> exists;
        int positions;
        std::vector<int> numbers;
    } cases[] = {
        {{true, true, true, true, true}, 3, {1, 2, 3, 1, 2}},
        {{true, false, true, true, true}, 3, {1, 0, 2, 3, 1}},
        {{true, true}, 0, {0, 0}}, // a project may hold no positions
        {{}, 3, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(positionNumbers(c.exists, c.positions), c.numbers);
    }
    // A position is padded by spaces; a missing file shows "X", and position 0 of an existing file
    // shows nothing.
    EXPECT_EQ(positionText(true, 2), " 2 ");
    EXPECT_EQ(positionText(false, 0), "X");
    EXPECT_EQ(positionText(true, 0), "");
    // Record numbers in the text are one-based.
    EXPECT_EQ(recordNumberText(0), "1");
}

TEST(ThumbnailSizeTest, LongerSideIsTheSizeAndNoSideVanishes)
{
    // The longer side becomes s and the other scales down, truncated but never below 1: 4000 x
    // 3000 at 250 gives 187.5, so 187, and 1 x 1000 gives 1. A zero side or size gives an empty
    // QSize.
    const struct {
        int width, height, s;
        QSize size;
    } cases[] = {
        {4, 3, 100, {100, 75}}, {3, 4, 100, {75, 100}},        {1, 1000, 100, {1, 100}}, {1000, 1, 100, {100, 1}},
        {10, 10, 25, {25, 25}}, {4000, 3000, 250, {250, 187}}, {0, 10, 100, {}},         {10, 10, 0, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(thumbnailSize(c.width, c.height, c.s), c.size) << c.width << "x" << c.height;
    }
}

TEST(ThumbStatusTextsTest, OneRecord)
{
    const auto known = oneSelectedTexts("/p/a.jpg", 640, 480, 2, 9);
    EXPECT_EQ(known[0], "/p/a.jpg");
    EXPECT_EQ(known[1], "Width=640 x Height=480");
    EXPECT_EQ(known[2], "9 records");
    // Without a known width and height the second text names the record, one-based.
    EXPECT_EQ(oneSelectedTexts("/p/a.jpg", 0, 0, 2, 9)[1], "Record 3");
}

TEST(ByteBoundedCacheTest, KeepsTheNewestWithinItsBudget)
{
    // A budget of 10 bytes; each insert gives its own cost.
    ByteBoundedCache<int, std::string> cache(10);
    cache.insert(1, "a", 4);
    cache.insert(2, "b", 4);
    cache.insert(3, "c", 4); // 12 > 10: the oldest goes
    EXPECT_FALSE(cache.contains(1));
    EXPECT_EQ(cache.bytes(), 8u);
    std::string value;
    EXPECT_TRUE(cache.take(2, value));
    EXPECT_EQ(value, "b");
    EXPECT_EQ(cache.bytes(), 4u);
    // An item costing more than the whole budget is not kept.
    cache.insert(4, "too big", 11);
    EXPECT_FALSE(cache.contains(4));
    cache.insert(3, "c2", 6); // replacing costs the new size only
    EXPECT_EQ(cache.bytes(), 6u);
    // take of a key never inserted fails.
    EXPECT_FALSE(cache.take(9, value));
}

} // namespace
} // namespace corvala::gui
