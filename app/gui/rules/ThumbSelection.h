#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvala::gui {

enum class ClickKind { Plain, Ctrl, Shift };

// The selection of the thumbnail grid by record index, with the two anchors of
// the design: the last clicked record (where arrows and Shift-ranges start) and
// the range anchor, fixed by the first Shift-click of a range and cleared by any
// click without Shift.
//
// A press applies the click rule once: at the press on an unselected record (so
// a drag can start with it selected), at the release without a drag on a selected
// one (so pressing a selection to drag it keeps it). Applying it at both would
// select and at once deselect.
class ThumbSelection {
public:
    void resize(int count);
    int count() const { return static_cast<int>(m_selected.size()); }
    int selectedCount() const { return m_selectedCount; }
    bool isSelected(int index) const;
    std::vector<int> selectedIndexes() const;
    int anchor() const { return m_anchor; }
    int rangeAnchor() const { return m_rangeAnchor; }

    void click(int index, ClickKind kind);
    void selectAll();
    void clear();
    // Selects exactly these (after a reorder) and makes the last of them the anchor.
    void setSelected(const std::vector<int>& indexes);
    void setAnchor(int index) { m_anchor = index; }
    // After the records changed (sorted, added, removed): the selection and the
    // anchor follow their records by id to wherever they went; records that are
    // gone leave it.
    void followRecords(const std::vector<std::uint64_t>& oldIds, const std::vector<std::uint64_t>& newIds);

    enum class ApplyAt { Press, Release };
    ApplyAt whenToApply(int index) const { return isSelected(index) ? ApplyAt::Release : ApplyAt::Press; }

private:
    void set(int index, bool on);

    std::vector<bool> m_selected;
    int m_selectedCount = 0;
    int m_anchor = -1;
    int m_rangeAnchor = -1;
};

} // namespace corvala::gui
