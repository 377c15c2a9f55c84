/*
 * Keeps one selected flag per record, a running count so selectedCount needs no scan, and two
 * anchors that click() moves according to the kind of click. Every change to a single flag goes
 * through set(), which keeps the count in step. resize and followRecords rebuild all of it when
 * the record list changes.
 */
#include "app/gui/rules/ThumbSelection.h"

#include <algorithm>
#include <unordered_set>

namespace corvala::gui {

void ThumbSelection::resize(int count)
{
    // Every resize drops the selection and both anchors; followRecords restores them afterwards.
    m_selected.assign(static_cast<std::size_t>(std::max(0, count)), false);
    m_selectedCount = 0;
    m_anchor = -1;
    m_rangeAnchor = -1;
}

bool ThumbSelection::isSelected(int index) const
{
    return index >= 0 && index < count() && m_selected[static_cast<std::size_t>(index)];
}

std::vector<int> ThumbSelection::selectedIndexes() const
{
    std::vector<int> indexes;
    indexes.reserve(static_cast<std::size_t>(m_selectedCount));
    for (int i = 0; i < count(); ++i) {
        if (m_selected[static_cast<std::size_t>(i)]) {
            indexes.push_back(i);
        }
    }
    return indexes;
}

void ThumbSelection::set(int index, bool on)
{
    const auto i = static_cast<std::size_t>(index);
    // The count changes only when the flag really flips, so setting a flag that is already set
    // does not count it twice.
    if (m_selected[i] != on) {
        m_selected[i] = on;
        m_selectedCount += on ? 1 : -1;
    }
}

void ThumbSelection::click(int index, ClickKind kind)
{
    if (index < 0 || index >= count()) {
        return;
    }
    if (kind != ClickKind::Shift) {
        m_rangeAnchor = -1;
    }
    switch (kind) {
    case ClickKind::Plain: {
        // A plain click on the only selected record deselects it; on any other record, or while
        // several are selected, it leaves just this one selected.
        const bool select = !isSelected(index) || m_selectedCount > 1;
        clear();
        set(index, select);
        if (select) {
            m_anchor = index;
        }
        break;
    }
    case ClickKind::Ctrl:
        set(index, !isSelected(index));
        if (isSelected(index)) {
            m_anchor = index;
        }
        break;
    case ClickKind::Shift: {
        if (m_rangeAnchor < 0) {
            // The first Shift-click of a range fixes the start at the last clicked record, or at
            // this one when there is none; later Shift-clicks keep that start and move only the
            // other end. With anchor 3, Shift-click 7 selects 3..7, then Shift-click 1 selects
            // 1..3.
            m_rangeAnchor = m_anchor >= 0 && m_anchor < count() ? m_anchor : index;
        }
        clear();
        const auto [from, to] = std::minmax(m_rangeAnchor, index);
        for (int i = from; i <= to; ++i) {
            set(i, true);
        }
        m_anchor = index;
        break;
    }
    }
}

void ThumbSelection::selectAll()
{
    std::fill(m_selected.begin(), m_selected.end(), true);
    m_selectedCount = count();
}

void ThumbSelection::clear()
{
    std::fill(m_selected.begin(), m_selected.end(), false);
    m_selectedCount = 0;
}

void ThumbSelection::followRecords(const std::vector<std::uint64_t>& oldIds, const std::vector<std::uint64_t>& newIds)
{
    // The selected records are gathered as ids before resize wipes the flags; an index past the
    // end of oldIds is ignored, and ids missing from newIds simply drop out.
    std::unordered_set<std::uint64_t> selected;
    for (int i : selectedIndexes()) {
        if (i < static_cast<int>(oldIds.size())) {
            selected.insert(oldIds[static_cast<std::size_t>(i)]);
        }
    }
    const std::uint64_t anchorId =
        m_anchor >= 0 && m_anchor < static_cast<int>(oldIds.size()) ? oldIds[static_cast<std::size_t>(m_anchor)] : 0;
    std::vector<int> reselect;
    int anchor = -1;
    for (std::size_t i = 0; i < newIds.size(); ++i) {
        if (selected.count(newIds[i]) != 0) {
            reselect.push_back(static_cast<int>(i));
        }
        if (newIds[i] == anchorId) {
            anchor = static_cast<int>(i);
        }
    }
    resize(static_cast<int>(newIds.size()));
    setSelected(reselect);
    // This comes after setSelected, which makes the last reselected record the anchor, so the
    // followed anchor, or -1, replaces it.
    setAnchor(anchor);
}

void ThumbSelection::setSelected(const std::vector<int>& indexes)
{
    clear();
    for (int i : indexes) {
        if (i >= 0 && i < count()) {
            set(i, true);
            m_anchor = i;
        }
    }
}

} // namespace corvala::gui
