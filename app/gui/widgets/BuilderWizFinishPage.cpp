/*
 * The wizard's last page: it shows an install box and an extraction box per output kind. It hands
 * the install choice to the shared state whenever the page is left, by Finish or by Back.
 */
#include "app/gui/widgets/BuilderWizFinishPage.h"

#include "app/gui/rules/ExportWizardState.h"
#include "app/gui/rules/ShowKindTexts.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace corvala::gui {

BuilderWizFinishPage::BuilderWizFinishPage(ExportWizardState& state, QWidget* parent)
    : QWizardPage(parent), m_state(state)
{
    setObjectName(QStringLiteral("BuilderWizFinishPage"));
    setTitle(QStringLiteral("Congratulations!"));
    setSubTitle(QStringLiteral("You have entered all the information required to generate your show."));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select Finish to create your stand-alone show."), this));
    layout->addSpacing(12);
    m_install = new QCheckBox(this);
    m_install->setObjectName(QStringLiteral("id1105"));
    layout->addWidget(m_install);
    m_extraction = new QCheckBox(QStringLiteral("Allow content extraction"), this);
    m_extraction->setObjectName(QStringLiteral("id1127"));
    layout->addWidget(m_extraction);
    layout->addStretch(1);
}

void BuilderWizFinishPage::initializePage()
{
    // The state's install value is taken only on the first visit; later visits keep what the user
    // ticked.
    if (!m_shown) {
        m_shown = true;
        m_install->setChecked(m_state.install());
    }
    m_install->setText(installOfferText(m_state.kind()));
    m_install->setVisible(installOffered(m_state.kind()));
    m_extraction->setVisible(extractionOffered(m_state.kind()));
}

bool BuilderWizFinishPage::validatePage()
{
    m_state.leaveFinishPage(m_install->isChecked());
    return true;
}

void BuilderWizFinishPage::cleanupPage()
{
    // Back stores the choice as well, so the state holds it even if Finish is never reached.
    m_state.leaveFinishPage(m_install->isChecked());
}

bool BuilderWizFinishPage::allowExtraction() const
{
    // A ticked box counts only while the current kind offers extraction, since a hidden box may
    // still be ticked from an earlier kind.
    return extractionOffered(m_state.kind()) && m_extraction->isChecked();
}

} // namespace corvala::gui
