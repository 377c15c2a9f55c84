#include "app/gui/widgets/BuilderWizTypePage.h"

#include "app/gui/rules/ExportWizardState.h"
#include "app/gui/rules/ShowKindTexts.h"

#include <QButtonGroup>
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
    for (const ShowKindTexts& texts : app::showKinds) {
        auto* radio = new QRadioButton(QString::fromUtf8(texts.radio), this);
        radio->setObjectName(QStringLiteral("id%1").arg(texts.radioId));
        m_kinds->addButton(radio, texts.kind);
        auto* description = new QLabel(QString::fromUtf8(texts.description), this);
        description->setWordWrap(true);
        description->setIndent(24);
        layout->addSpacing(8);
        layout->addWidget(radio);
        layout->addWidget(description);
    }
    layout->addStretch(1);
}

void BuilderWizTypePage::initializePage()
{
    if (!m_shown) {
        m_shown = true;
        m_kinds->button(m_state.kind())->setChecked(true);
    }
}

bool BuilderWizTypePage::validatePage()
{
    const int kind = m_kinds->checkedId();
    m_state.leaveTypePage(static_cast<BuilderTypes::ShowKind>(kind < 0 ? m_state.kind() : kind));
    return true;
}

} // namespace corvala::gui
