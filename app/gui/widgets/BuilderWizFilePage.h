#pragma once

#include <QWizardPage>

class QLineEdit;

namespace corvala::gui {

class ExportWizardState;
class UiPrompts;

// The second page: the file to write. The name always carries the kind's
// extension; Next on a file that exists asks before it may be replaced.
class BuilderWizFilePage : public QWizardPage {
    Q_OBJECT

public:
    BuilderWizFilePage(ExportWizardState& state, UiPrompts& prompts, QWidget* parent = nullptr);

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;
    void cleanupPage() override;

private:
    void browse();

    ExportWizardState& m_state;
    UiPrompts& m_prompts;
    QLineEdit* m_path = nullptr;
};

} // namespace corvala::gui
