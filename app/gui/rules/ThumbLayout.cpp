/*
 * Derives the thumbnail grid's geometry once, in the constructor, from the pane size, record count
 * and display options, and answers every later query from those cached numbers. Points are pane
 * pixels, and rows are counted from the top of the whole list. Most queries take the first shown
 * row, so one layout serves every scroll position. The scroll bar works in the fixed range
 * 0..ScrollRange, which firstRowAt and positionOf map to rows and back.
 */
#include "app/gui/rules/ThumbLayout.h"

#include <algorithm>

namespace corvala::gui {

ThumbLayout::ThumbLayout(const ThumbLayoutInput& input) : m_input(input)
{
    // Negative counts and sizes are raised, so the divisions below never see zero: the thumbnail
    // size is at least 1, and there is at least 1 column and 1 visible row.
    m_input.recordCount = std::max(0, input.recordCount);
    const int s = std::max(1, input.thumbSize);
    m_input.thumbSize = s;
    m_cellWidth = s + 20;
    m_cellHeight = s + 20 + (input.showNames ? 12 : 0) + (input.showNumbers ? 12 : 0);
    // A 470 pixel pane at size 100 has cells 120 wide with a 125 pixel pitch, so 3 columns; a pane
    // narrower than one cell still gets 1.
    m_columns = std::max(1, std::max(0, input.paneWidth) / (m_cellWidth + Gap));
    const int height = std::max(0, input.paneHeight);
    m_visibleRows = std::max(1, height / (m_cellHeight + Gap));
    // A partial row counts only when at least one full row fits and the height left over is more
    // than the gap, so some of the next cell really shows.
    m_partialRow = height / (m_cellHeight + Gap) > 0 && height % (m_cellHeight + Gap) > Gap;
    // The division rounds up, and an empty project still has one row.
    m_totalRows = std::max(1, (m_input.recordCount + m_columns - 1) / m_columns);
}

int ThumbLayout::lastFirstRow() const
{
    return scrolling() ? std::max(0, m_totalRows - m_visibleRows) : 0;
}

int ThumbLayout::firstRowAt(int position) const
{
    if (!scrolling()) {
        return 0;
    }
    const long long p = std::clamp(position, 0, ScrollRange);
    // The range is split into lastFirstRow + 1 equal bands, and position ScrollRange would fall
    // one band past the last, hence the min. With 10 rows in all and 4 visible there are 7 bands,
    // so position 5000 shows row 3.
    const long long row = (static_cast<long long>(m_totalRows - m_visibleRows) + 1) * p / ScrollRange;
    return static_cast<int>(std::min<long long>(row, lastFirstRow()));
}

int ThumbLayout::positionOf(int firstRow) const
{
    if (!scrolling()) {
        return 0;
    }
    const long long rows = static_cast<long long>(m_totalRows - m_visibleRows) + 1;
    const long long first = clampFirstRow(firstRow);
    // The result rounds up so that firstRowAt gives back firstRow: row 3 of 7 bands gives 4286,
    // and 7 * 4286 / 10000 is 3.
    return static_cast<int>(std::min<long long>((first * ScrollRange + rows - 1) / rows, ScrollRange));
}

int ThumbLayout::clampFirstRow(int firstRow) const
{
    return std::clamp(firstRow, 0, lastFirstRow());
}

int ThumbLayout::firstRowShowing(int index, int firstRow) const
{
    const int row = index / m_columns;
    if (row >= firstRow && row < firstRow + m_visibleRows) {
        return firstRow;
    }
    // Whether the record lies above or below the view, its row becomes the last fully visible one,
    // clamped to the valid first rows, so a record near the top gives 0.
    return clampFirstRow(row - m_visibleRows + 1);
}

QRect ThumbLayout::cellRect(int k) const
{
    const int r = k / m_columns;
    const int c = k % m_columns;
    // Each cell starts one Gap in from the pane edge and steps by its own size plus one Gap.
    return QRect((m_cellWidth + Gap) * c + Gap, (m_cellHeight + Gap) * r + Gap, m_cellWidth, m_cellHeight);
}

int ThumbLayout::recordOfCell(int k, int firstRow) const
{
    const long long index = static_cast<long long>(firstRow) * m_columns + k;
    return index < m_input.recordCount ? static_cast<int>(index) : -1;
}

int ThumbLayout::recordInCell(QPoint point, int firstRow) const
{
    if (point.x() < Gap || point.y() < Gap) {
        return -1;
    }
    const int c = (point.x() - Gap) / (m_cellWidth + Gap);
    const int r = (point.y() - Gap) / (m_cellHeight + Gap);
    // A point in the gap to the right of or below a cell divides into that cell's column or row,
    // so only the rectangle test rejects it.
    if (c >= m_columns || !cellRect(r * m_columns + c).contains(point)) {
        return -1;
    }
    return recordOfCell(r * m_columns + c, firstRow);
}

int ThumbLayout::recordAt(QPoint point, int firstRow) const
{
    // Integer division truncates toward zero, so the 5-pixel margin above and to
    // the left of the grid belongs to the first row and column.
    const int c = (point.x() - Gap) / (m_cellWidth + Gap);
    const long long r = (point.y() - Gap) / (m_cellHeight + Gap) + static_cast<long long>(firstRow);
    // r is checked against the total rows only, so a point in the empty tail of the last row goes
    // on to the record-count test.
    if (point.x() < 0 || point.y() < 0 || r > m_totalRows - 1 || c > m_columns - 1) {
        return -1;
    }
    const long long index = r * m_columns + c;
    return index < m_input.recordCount ? static_cast<int>(index) : -1;
}

bool ThumbLayout::isPastLastRecord(QPoint point, int firstRow) const
{
    // This is computed from the record count rather than m_totalRows, so an empty project gives -1
    // and every point counts as past the end.
    const int lastRow = (m_input.recordCount + m_columns - 1) / m_columns - 1;
    // Points in the top or left margin are raised to 0 and so belong to the first row or column.
    const long long r = std::max(0, point.y() - Gap) / (m_cellHeight + Gap) + static_cast<long long>(firstRow);
    if (r > lastRow) {
        return true;
    }
    if (r < lastRow) {
        return false;
    }
    const int c = std::max(0, point.x() - Gap) / (m_cellWidth + Gap);
    return r * m_columns + c >= m_input.recordCount;
}

int ThumbLayout::thumbnailCentreY() const
{
    return m_input.thumbSize / 2 + (m_input.showNumbers ? 22 : 10);
}

ThumbLayout::Range ThumbLayout::wantedRange(int firstRow) const
{
    Range range;
    range.first = firstRow * m_columns;
    const long long end =
        static_cast<long long>(range.first) + static_cast<long long>(m_columns) * (m_visibleRows + 1) - 1;
    range.last = static_cast<int>(std::min<long long>(end, m_input.recordCount - 1));
    return range;
}

ThumbLayout::Range ThumbLayout::visibleRecords(int firstRow) const
{
    const int count = m_input.recordCount;
    Range range;
    range.first = std::min(firstRow * m_columns, count);
    // cellRows() includes the partly shown row only when m_partialRow is set.
    range.last = std::min(count, (firstRow + cellRows()) * m_columns) - 1;
    return range;
}

int ThumbLayout::cellOfRecord(int index, int firstRow) const
{
    const int k = index - firstRow * m_columns;
    return k < 0 || k >= cellRows() * m_columns ? -1 : k;
}

ThumbLayout::ScrollBar ThumbLayout::scrollBar(int firstRow) const
{
    ScrollBar bar;
    if (!scrolling()) {
        return bar;
    }
    const int steps = lastFirstRow() + 1;
    bar.maximum = ScrollRange;
    // The step is rounded up so one arrow press moves at least one row: with 7 first rows it is
    // 1429, and firstRowAt(1429) is 1; a page with 4 visible rows is 5714.
    bar.singleStep = std::max(1, (ScrollRange + steps - 1) / steps);
    bar.pageStep = std::max(1, ScrollRange * m_visibleRows / steps);
    bar.value = positionOf(firstRow);
    return bar;
}

} // namespace corvala::gui
