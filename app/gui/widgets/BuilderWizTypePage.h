#pragma once

#include <QWizardPage>

class QButtonGroup;

namespace corvala::gui {

class ExportWizardState;

// The first page: which kind of stand-alone show to build.
class BuilderWizTypePage : public QWizardPage {
    Q_OBJECT

public:
    BuilderWizTypePage(ExportWizardState& state, QWidget* parent = nullptr);

    void initializePage() override;
    bool validatePage() override;

private:
    ExportWizardState& m_state;
    QButtonGroup* m_kinds = nullptr;
    bool m_shown = false;
};

} // namespace corvala::gui
