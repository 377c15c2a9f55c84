#pragma once

#include "app/gui/rules/PercentageBar.h"

#include <cstdint>
#include <vector>

namespace corvala::gui {

// A bar of segments whose values always keep their sum (the Timing page's bars
// of 6000 hundredths). The painting and hit arithmetic are the viewport bars'
// (PercentageBar); a drag here moves value between the two segments beside the
// dragged boundary only, so the others and the sum never change.
class SegmentBarModel {
public:
    int addSegment(int value, std::uint32_t colour) { return m_bar.addSegment(value, colour); }
    void setValues(const std::vector<int>& values);
    std::vector<int> values() const;
    int value(int index) const { return m_bar.getSegmentValue(index); }

    PercentageBar& bar() { return m_bar; }
    const PercentageBar& bar() const { return m_bar; }

    bool press(int c);
    // False when no drag runs.
    bool dragTo(int c);
    // The boundary that was dragged, or -1.
    int release() { return m_bar.release(); }

private:
    PercentageBar m_bar;
    int m_pairSum = 0;
};

} // namespace corvala::gui
