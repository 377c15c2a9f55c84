/*
 * Builds the four detail pages over one project and one change target, and puts each page in its
 * own frameless scroll area as a tab. The two transition pages differ only by direction, and both
 * get the given alpha support. showPage finds a tab through its scroll area's inner widget.
 * refreshPages passes refresh to every page, which reloads only the pages already shown.
 */
#include "app/gui/widgets/AutoShowPropertySheet.h"

#include "app/gui/widgets/PlacementPropertyPage.h"
#include "app/gui/widgets/TimingPropertyPage.h"
#include "app/gui/widgets/TransitionPropertyPage.h"

#include <QScrollArea>

namespace corvala::gui {

AutoShowPropertySheet::AutoShowPropertySheet(app::ProjectDoc& doc, AutoShowPropertyChangeIfc* target,
                                             AlphaSupport alpha, QWidget* parent)
    : QTabWidget(parent), m_in(new TransitionPropertyPage(TransitionPropertyPage::Direction::In, doc, target, this)),
      m_placement(new PlacementPropertyPage(doc, target, this)),
      m_out(new TransitionPropertyPage(TransitionPropertyPage::Direction::Out, doc, target, this)),
      m_timing(new TimingPropertyPage(doc, target, this))
{
    setObjectName(QStringLiteral("autoShowPropertySheet"));
    m_in->setAlphaSupport(alpha);
    m_out->setAlphaSupport(alpha);
    // A short pane scrolls a page rather than squeezing its controls.
    const auto add = [this](QWidget* page, const QString& title) {
        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(page);
        addTab(scroll, title);
    };
    add(m_in, QStringLiteral("Transition In"));
    add(m_placement, QStringLiteral("On Screen"));
    add(m_out, QStringLiteral("Transition Out"));
    add(m_timing, QStringLiteral("Timing"));
}

void AutoShowPropertySheet::showPage(AutoShowPropertyPage* page)
{
    for (int i = 0; i < count(); ++i) {
        // The tabs hold the scroll areas, not the pages, so each tab is matched through its inner
        // widget. A page not in the sheet leaves the current tab as it is.
        if (auto* scroll = qobject_cast<QScrollArea*>(widget(i)); scroll != nullptr && scroll->widget() == page) {
            setCurrentIndex(i);
        }
    }
}

void AutoShowPropertySheet::refreshPages()
{
    m_timing->refresh();
    m_in->refresh();
    m_placement->refresh();
    m_out->refresh();
}

} // namespace corvala::gui
