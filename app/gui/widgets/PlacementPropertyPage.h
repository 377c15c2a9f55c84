#pragma once

#include "app/gui/rules/PlacementNumbers.h"
#include "app/gui/rules/ScaleSizeRule.h"
#include "app/gui/widgets/AutoShowPropertyPage.h"
#include "engine/compiler/AutoShowTypes.h"

#include <array>

class QComboBox;
class QLabel;
class QRadioButton;
class QSlider;
class QToolButton;

namespace corvala::gui {

// The "On Screen" page: random or cyclic placement with the numbered position
// grid, the margin, and the largest size a picture may take while it stands.
class PlacementPropertyPage : public AutoShowPropertyPage {
public:
    PlacementPropertyPage(app::ProjectDoc& doc, AutoShowPropertyChangeIfc* target, QWidget* parent);

    // The button of a position (CentroidPositionType 0..8).
    QToolButton* positionButton(int position) const { return m_positions[static_cast<std::size_t>(position)]; }

protected:
    void load() override;

private:
    using ListIndex = ScaleSizeRule::List;

    void placementClicked(bool random);
    void positionClicked(int position);
    void showNumbers();
    void enableLists();
    int selectedOption() const;
    int listValue(ListIndex list) const;
    void transfer();

    PlacementNumbers m_numbers;
    QRadioButton* m_random = nullptr;
    QRadioButton* m_cyclic = nullptr;
    std::array<QToolButton*, PlacementNumbers::NumPositions> m_positions{};
    QSlider* m_margin = nullptr;
    // No scaling, fit on screen, pixels, percent.
    std::array<QRadioButton*, 4> m_scaleOptions{};
    std::array<QComboBox*, 4> m_lists{};
    std::array<QLabel*, 4> m_listLabels{};
    ScaleSizeRule m_sizes;
};

} // namespace corvala::gui
