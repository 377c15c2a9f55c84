#pragma once

#include <QWidget>

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::gui {

class AutoShowPropertyChangeIfc;

// The base of the four show detail pages. A page loads itself from the project
// the first time it is shown; refresh before that does nothing, so a hidden sheet
// costs nothing when a style is applied.
//
// Loading never goes through the paths of a user's action: the controls are
// filled with their signals blocked and the pages listen only to user signals
// (clicked, activated, the slider's moves), or a refresh would write into the
// project and offer to save the style.
class AutoShowPropertyPage : public QWidget {
public:
    AutoShowPropertyPage(app::ProjectDoc& doc, AutoShowPropertyChangeIfc* target, QWidget* parent);

    void refresh();
    bool isInitialised() const { return m_initialised; }

protected:
    virtual void load() = 0;
    void showEvent(QShowEvent* event) override;
    void notify();

    app::ProjectDoc& m_doc;

private:
    AutoShowPropertyChangeIfc* m_target;
    bool m_initialised = false;
};

} // namespace corvala::gui
