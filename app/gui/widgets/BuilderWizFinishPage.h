#pragma once

#include <QWizardPage>

class QCheckBox;

namespace corvala::gui {

class ExportWizardState;

// The last page: whether the built show is installed (a screen saver) or launched
// (an archive), and whether an archive lets its content be extracted.
class BuilderWizFinishPage : public QWizardPage {
    Q_OBJECT

public:
    BuilderWizFinishPage(ExportWizardState& state, QWidget* parent = nullptr);

    void initializePage() override;
    bool validatePage() override;
    void cleanupPage() override;
    // Only an archive carries the choice; the box is hidden for the other kinds.
    bool allowExtraction() const;

private:
    ExportWizardState& m_state;
    QCheckBox* m_install = nullptr;
    QCheckBox* m_extraction = nullptr;
    bool m_shown = false;
};

} // namespace corvala::gui
