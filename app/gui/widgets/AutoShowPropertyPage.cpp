/*
 * Loads a page from the project the first time it is shown, and after that reloads it on each
 * refresh.
 */
#include "app/gui/widgets/AutoShowPropertyPage.h"

#include "app/gui/widgets/AutoShowPropertyChangeIfc.h"

namespace corvala::gui {

AutoShowPropertyPage::AutoShowPropertyPage(app::ProjectDoc& doc, AutoShowPropertyChangeIfc* target, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_target(target)
{
}

void AutoShowPropertyPage::refresh()
{
    if (m_initialised) {
        load();
    }
}

void AutoShowPropertyPage::showEvent(QShowEvent* event)
{
    if (!m_initialised) {
        m_initialised = true;
        load();
    }
    QWidget::showEvent(event);
}

void AutoShowPropertyPage::notify()
{
    // A null target lets a page write its changes with no one told of them.
    if (m_target != nullptr) {
        m_target->showPropertyChanged();
    }
}

} // namespace corvala::gui
