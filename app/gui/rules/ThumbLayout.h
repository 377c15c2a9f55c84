#pragma once

#include <QPoint>
#include <QRect>

namespace corvala::gui {

// What the thumbnail grid shows, as window-free arithmetic: the size of a cell,
// how many columns and rows fit, which row is first for a scroll position of
// 0..10000, where each cell lies, and which record lies under a point. S is the
// thumbnail size; every cell is S + 20 wide and S + 20 high, plus a line for the
// name and a line for the numbers when they are shown, with 5 pixels between
// cells and around the grid.

struct ThumbLayoutInput {
    int paneWidth = 0;
    int paneHeight = 0;
    int recordCount = 0;
    int thumbSize = 100;
    bool showNames = true;
    bool showNumbers = true; // record numbers or position numbers
};

class ThumbLayout {
public:
    static constexpr int Gap = 5;
    static constexpr int ScrollRange = 10000;

    ThumbLayout() = default;
    explicit ThumbLayout(const ThumbLayoutInput& input);

    int thumbSize() const { return m_input.thumbSize; }
    int recordCount() const { return m_input.recordCount; }
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }
    int columns() const { return m_columns; }
    int visibleRows() const { return m_visibleRows; }
    bool partialRow() const { return m_partialRow; }
    int totalRows() const { return m_totalRows; }
    bool scrolling() const { return m_visibleRows * m_columns < m_input.recordCount; }
    // The rows that get cells: the visible ones and the partly visible one.
    int cellRows() const { return m_visibleRows + (m_partialRow ? 1 : 0); }
    int lastFirstRow() const;

    // The first row shown at scroll position p (0..10000).
    int firstRowAt(int position) const;
    // A scroll position that shows first as the first row (the inverse of firstRowAt).
    int positionOf(int firstRow) const;
    int clampFirstRow(int firstRow) const;
    // The first row that brings the record at index into view, or firstRow when it is in view.
    int firstRowShowing(int index, int firstRow) const;

    // Cell k of the grid, counted from the first shown row, in pane coordinates.
    QRect cellRect(int k) const;
    // The record a cell shows; -1 past the last record.
    int recordOfCell(int k, int firstRow) const;
    // The record whose cell rectangle holds the point; -1 in gaps and past the last record.
    int recordInCell(QPoint point, int firstRow) const;
    // The record under a point by the grid's pitch, as a drag sees it: a gap belongs
    // to the cell before it; -1 beyond the last row, column or record.
    int recordAt(QPoint point, int firstRow) const;
    // Whether the point lies after the last record in reading order (below the last
    // row, or in the last row to the right of its last record).
    bool isPastLastRecord(QPoint point, int firstRow) const;
    // The vertical centre of the thumbnail inside its cell.
    int thumbnailCentreY() const;

    // The records that want thumbnails while firstRow is shown: from the first of
    // the first row to the last of the row below the visible ones. Empty (first >
    // last) without records.
    struct Range {
        int first = 0;
        int last = -1;
    };
    Range wantedRange(int firstRow) const;
    // The records whose cells are shown while firstRow is first, the partly shown
    // row included. Empty (first > last) without records.
    Range visibleRecords(int firstRow) const;
    // The cell that shows the record at index while firstRow is first; -1 when the
    // record is not in a cell.
    int cellOfRecord(int index, int firstRow) const;

    // The vertical scroll bar while firstRow is first: a bar over 0..ScrollRange
    // whose arrow step is one row and whose page is the visible rows; a range of
    // 0..0 when everything fits.
    struct ScrollBar {
        int maximum = 0;
        int singleStep = 1;
        int pageStep = 1;
        int value = 0;
    };
    ScrollBar scrollBar(int firstRow) const;

private:
    ThumbLayoutInput m_input;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_columns = 1;
    int m_visibleRows = 1;
    bool m_partialRow = false;
    int m_totalRows = 1;
};

} // namespace corvala::gui
