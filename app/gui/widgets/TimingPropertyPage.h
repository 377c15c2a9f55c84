#pragma once

#include "app/gui/rules/TimingMath.h"
#include "app/gui/widgets/AutoShowPropertyPage.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace corvala::gui {

class SegmentBar;

// The "Timing" page: the show's length with "<" and ">", the on-screen bar (in,
// stationary, out and a rest, a minute in all) and the appearance interval bar,
// each time with its arrows and value, the group size and the number of
// pictures that can be on screen at once. The arithmetic is TimingMath's; the
// page keeps its segments and writes the times that differ.
class TimingPropertyPage : public AutoShowPropertyPage {
public:
    TimingPropertyPage(app::ProjectDoc& doc, AutoShowPropertyChangeIfc* target, QWidget* parent);

    const TimingSegments& segments() const { return m_segments; }
    SegmentBar* onScreenBar() const { return m_onScreenBar; }
    SegmentBar* intervalBar() const { return m_intervalBar; }

protected:
    void load() override;

private:
    void arrowClicked(TimingSegment segment, ArrowDirection direction);
    void scaleClicked(bool longer);
    void onScreenDragged();
    void intervalDragged();
    void showSegments();
    void updateLabels();
    void transfer();
    int groupSize() const;

    TimingSegments m_segments;
    SegmentBar* m_onScreenBar = nullptr;
    SegmentBar* m_intervalBar = nullptr;
    QLabel* m_showLength = nullptr;
    QPushButton* m_shorter = nullptr;
    QPushButton* m_longer = nullptr;
    QCheckBox* m_repeat = nullptr;
    // In, stationary, out, interval.
    std::array<QLabel*, 4> m_values{};
    QLabel* m_total = nullptr;
    QComboBox* m_perInterval = nullptr;
    QLabel* m_maxImages = nullptr;
    QLabel* m_rangeNote = nullptr;
};

} // namespace corvala::gui
