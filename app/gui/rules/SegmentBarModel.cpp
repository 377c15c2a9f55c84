#include "app/gui/rules/SegmentBarModel.h"

#include <algorithm>

namespace corvala::gui {

void SegmentBarModel::setValues(const std::vector<int>& values)
{
    for (int i = 0; i < m_bar.segmentCount() && i < static_cast<int>(values.size()); ++i) {
        m_bar.setSegmentValue(i, values[static_cast<std::size_t>(i)]);
    }
}

std::vector<int> SegmentBarModel::values() const
{
    std::vector<int> v;
    for (int i = 0; i < m_bar.segmentCount(); ++i) {
        v.push_back(m_bar.getSegmentValue(i));
    }
    return v;
}

bool SegmentBarModel::press(int c)
{
    if (!m_bar.press(c)) {
        return false;
    }
    const int i = m_bar.dragBoundary();
    m_pairSum = m_bar.getSegmentValue(i) + m_bar.getSegmentValue(i + 1);
    return true;
}

bool SegmentBarModel::dragTo(int c)
{
    if (!m_bar.dragTo(c)) {
        return false;
    }
    // The bar grows the near segment alone; the far one gives what it took, so
    // the pair, and with it the whole bar, keeps its sum.
    const int i = m_bar.dragBoundary();
    const int near = std::clamp(m_bar.getSegmentValue(i), 0, m_pairSum);
    m_bar.setSegmentValue(i, near);
    m_bar.setSegmentValue(i + 1, m_pairSum - near);
    return true;
}

} // namespace corvala::gui
