/*
 * Builds the export wizard's first page, which has a radio button for each show kind, grouped into
 * boxes by kind group. When Next is pressed, the page records the chosen kind in the shared state.
 * The button group's ids are the show kinds themselves, so the checked id converts straight back
 * into a kind. The saved kind is checked only the first time the page is shown, so a choice made
 * by the user survives going Back to this page.
 */
#include "app/gui/widgets/BuilderWizTypePage.h"

#include "app/gui/rules/ExportWizardState.h"
#include "app/gui/rules/ShowKindTexts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvala::gui {

using app::BuilderTypes;

BuilderWizTypePage::BuilderWizTypePage(ExportWizardState& state, QWidget* parent) : QWizardPage(parent), m_state(state)
{
    setObjectName(QStringLiteral("BuilderWizTypePage"));
    setTitle(QStringLiteral("Show Builder Wizard"));
    setSubTitle(QStringLiteral("This wizard will walk you through the steps of generating a stand-alone show. Stand "
                               "alone shows can be run without opening a project in the Corvala! application."));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select type of stand-alone show to be created:"), this));
    m_kinds = new QButtonGroup(this);
    // One box per audience, so the choice starts from whom the show is for.
    for (const app::KindGroup group : offeredKindGroups) {
        auto* box = new QGroupBox(kindGroupTitle(group), this);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setSpacing(0);
        // The inner loop walks the whole kinds table for each group, so within a box the buttons
        // keep the table's order. A kind whose group is not offered gets no button.
        for (const ShowKindTexts& texts : app::showKinds) {
            if (texts.group != group) {
                continue;
            }
            auto* radio = new QRadioButton(QString::fromUtf8(texts.radio), box);
            radio->setObjectName(QStringLiteral("id%1").arg(texts.radioId));
            // The kind value becomes the button id. This lets initializePage find the button by
            // kind and lets validatePage read the kind back with checkedId.
            m_kinds->addButton(radio, texts.kind);
            auto* description = new QLabel(QString::fromUtf8(texts.description), box);
            description->setWordWrap(true);
            description->setIndent(24);
            boxLayout->addWidget(radio);
            boxLayout->addWidget(description);
            boxLayout->addSpacing(4);
        }
        layout->addWidget(box);
    }
    layout->addStretch(1);
}

void BuilderWizTypePage::initializePage()
{
    // m_shown keeps later visits, after Back, from overwriting what the user picked.
    if (!m_shown) {
        m_shown = true;
        m_kinds->button(m_state.kind())->setChecked(true);
    }
}

bool BuilderWizTypePage::validatePage()
{
    const int kind = m_kinds->checkedId();
    // checkedId is -1 when no button is checked. The stored kind is kept in that case, so
    // leaveTypePage always receives a kind that has a button.
    m_state.leaveTypePage(static_cast<BuilderTypes::ShowKind>(kind < 0 ? m_state.kind() : kind));
    return true;
}

} // namespace corvala::gui
