#include "app/gui/widgets/AutoShowPropertySheet.h"

#include "app/gui/widgets/PlacementPropertyPage.h"
#include "app/gui/widgets/TimingPropertyPage.h"
#include "app/gui/widgets/TransitionPropertyPage.h"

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
    addTab(m_in, QStringLiteral("Transition In"));
    addTab(m_placement, QStringLiteral("On Screen"));
    addTab(m_out, QStringLiteral("Transition Out"));
    addTab(m_timing, QStringLiteral("Timing"));
}

void AutoShowPropertySheet::refreshPages()
{
    m_timing->refresh();
    m_in->refresh();
    m_placement->refresh();
    m_out->refresh();
}

} // namespace corvala::gui
