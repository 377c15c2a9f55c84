#pragma once

#include <QWizard>

namespace corvala::gui {

class BuilderWizFinishPage;
class ExportWizardState;
class UiPrompts;

// The export wizard, "Corvala! Show Builder Wizard": the kind of show, its file,
// the picture quality, and the last page's offer to install or launch it. Each
// page hands its value to the state as it is left (Next or Back), which writes it
// to the settings; only Finish on the last page ends the wizard with a show to
// build, and only then is the content-extraction box read.
class BuilderWizard : public QWizard {
    Q_OBJECT

public:
    enum PageId { TypePage, FilePage, PerfPage, FinishPage };

    BuilderWizard(ExportWizardState& state, UiPrompts& prompts, QWidget* parent = nullptr);

    const ExportWizardState& state() const { return m_state; }

    void accept() override;
    // A video skips the picture quality page.
    int nextId() const override;

private:
    ExportWizardState& m_state;
    BuilderWizFinishPage* m_finish = nullptr;
};

} // namespace corvala::gui
