#include "app/gui/widgets/BuilderWizard.h"

#include "app/gui/rules/ExportWizardState.h"
#include "app/gui/rules/ShowKindTexts.h"
#include "app/gui/widgets/BuilderWizFilePage.h"
#include "app/gui/widgets/BuilderWizFinishPage.h"
#include "app/gui/widgets/BuilderWizPerfPage.h"
#include "app/gui/widgets/BuilderWizTypePage.h"

namespace corvala::gui {

BuilderWizard::BuilderWizard(ExportWizardState& state, UiPrompts& prompts, QWidget* parent)
    : QWizard(parent), m_state(state)
{
    setObjectName(QStringLiteral("BuilderWizard"));
    setWindowTitle(QStringLiteral("Corvala! Show Builder Wizard"));
    // The header band above the pages carries each page's title and subtitle.
    setWizardStyle(QWizard::ModernStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    setPage(TypePage, new BuilderWizTypePage(state, this));
    setPage(FilePage, new BuilderWizFilePage(state, prompts, this));
    setPage(PerfPage, new BuilderWizPerfPage(state, this));
    m_finish = new BuilderWizFinishPage(state, this);
    setPage(FinishPage, m_finish);
    // Tall enough for every kind of the type page with its line of description.
    resize(600, 540);
}

// Finish: the last page has stored its values (its validation ran first).
void BuilderWizard::accept()
{
    m_state.setAllowExtraction(m_finish->allowExtraction());
    QWizard::accept();
}

int BuilderWizard::nextId() const
{
    if (currentId() == FilePage && !qualityOffered(m_state.kind())) {
        return FinishPage;
    }
    return QWizard::nextId();
}

} // namespace corvala::gui
