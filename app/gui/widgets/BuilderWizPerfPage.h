#pragma once

#include <QWizardPage>

class QSlider;

namespace corvala::gui {

class ExportWizardState;

// The third page: the JPEG quality of the pictures, which with their number
// decides the size of the show.
class BuilderWizPerfPage : public QWizardPage {
    Q_OBJECT

public:
    BuilderWizPerfPage(ExportWizardState& state, QWidget* parent = nullptr);

    void initializePage() override;
    bool validatePage() override;
    void cleanupPage() override;

private:
    ExportWizardState& m_state;
    QSlider* m_quality = nullptr;
};

} // namespace corvala::gui
