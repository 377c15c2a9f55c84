#pragma once

#include "app/gui/rules/EffectBoxRule.h"

#include <QTabWidget>

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::gui {

class AutoShowPropertyChangeIfc;
class AutoShowPropertyPage;
class PlacementPropertyPage;
class TimingPropertyPage;
class TransitionPropertyPage;

// The show detail pages of the Styles pane, in this order: "Transition In", "On
// Screen", "Transition Out", "Timing".
class AutoShowPropertySheet : public QTabWidget {
public:
    AutoShowPropertySheet(app::ProjectDoc& doc, AutoShowPropertyChangeIfc* target, AlphaSupport alpha, QWidget* parent);

    // Loads every page that was shown once from the project.
    void refreshPages();
    // Brings a page to the front.
    void showPage(AutoShowPropertyPage* page);

    TransitionPropertyPage* transitionInPage() const { return m_in; }
    PlacementPropertyPage* placementPage() const { return m_placement; }
    TransitionPropertyPage* transitionOutPage() const { return m_out; }
    TimingPropertyPage* timingPage() const { return m_timing; }

private:
    TransitionPropertyPage* m_in;
    PlacementPropertyPage* m_placement;
    TransitionPropertyPage* m_out;
    TimingPropertyPage* m_timing;
};

} // namespace corvala::gui
