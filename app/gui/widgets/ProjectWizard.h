#pragma once

#include "app/gui/rules/WizardResult.h"
#include "app/gui/widgets/UiPrompts.h"

#include <QWizard>

#include <functional>

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::gui {

class ProjWizIntroPage;
class ProjWizAddFoldersPage;
class ProjWizAddImagePage;
class ProjWizSetBackgroundPage;
class ProjWizAudioPage;
class ProjWizStylePage;

// The project wizard ("Wizard", 211): seven pages from a new project to a
// chosen style, with Finish on every page. Its pages only hold what the user
// does; the caller applies result() after Finish, so Cancel leaves the project
// as it was (a project made new by Next on the first page stays new).
class ProjectWizard : public QWizard {
public:
    enum PageId { Intro, Folders, Images, Background, Audio1, Audio2, Style };

    // newProject runs the application's New (with its save question); false
    // when the user cancelled it.
    ProjectWizard(app::ProjectDoc& doc, UiPrompts& prompts, std::function<bool()> newProject,
                  QWidget* parent = nullptr);

    // What the shown pages hold, in the order Finish applies it.
    WizardResult finishResult() const;

    void done(int result) override;

    ProjWizIntroPage* introPage() const { return m_intro; }
    ProjWizAddFoldersPage* foldersPage() const { return m_folders; }
    ProjWizAddImagePage* imagePage() const { return m_images; }
    ProjWizSetBackgroundPage* backgroundPage() const { return m_background; }
    ProjWizAudioPage* audioPage(int channel) const { return channel == 2 ? m_audio2 : m_audio1; }
    ProjWizStylePage* stylePage() const { return m_style; }

private:
    ProjWizIntroPage* m_intro = nullptr;
    ProjWizAddFoldersPage* m_folders = nullptr;
    ProjWizAddImagePage* m_images = nullptr;
    ProjWizSetBackgroundPage* m_background = nullptr;
    ProjWizAudioPage* m_audio1 = nullptr;
    ProjWizAudioPage* m_audio2 = nullptr;
    ProjWizStylePage* m_style = nullptr;
    bool m_finishing = false;
};

} // namespace corvala::gui
