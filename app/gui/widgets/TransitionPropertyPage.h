#pragma once

#include "app/gui/rules/EffectBoxRule.h"
#include "app/gui/widgets/AutoShowPropertyPage.h"

#include <array>

class QCheckBox;
class QRadioButton;

namespace corvala::gui {

// The "Transition In" and "Transition Out" pages (TransitionInPropertyPage and
// TransitionOutPropertyPage): twelve effect boxes, of which at least one stays
// checked, and on the In page the front-to-back order. A click writes the first
// effect that differs from the project and tells the pane; the order is written
// without telling it.
class TransitionPropertyPage : public AutoShowPropertyPage {
public:
    enum class Direction { In, Out };

    TransitionPropertyPage(Direction direction, app::ProjectDoc& doc, AutoShowPropertyChangeIfc* target,
                           QWidget* parent);

    void setAlphaSupport(AlphaSupport alpha);
    QCheckBox* effectBox(int code) const { return m_boxes[static_cast<std::size_t>(code)]; }

protected:
    void load() override;

private:
    EffectBoxRule::Boxes boxes() const;
    EffectBoxRule::Boxes projectEffects() const;
    void showBoxes(const EffectBoxRule::Boxes& boxes);
    void applyEnabling();
    void boxClicked();
    void transfer();

    Direction m_direction;
    EffectBoxRule m_rule;
    std::array<QCheckBox*, EffectBoxRule::NumEffects> m_boxes{};
    QRadioButton* m_inFront = nullptr;
    QRadioButton* m_behind = nullptr;
};

} // namespace corvala::gui
