#pragma once

#include "app/gui/rules/WizardResult.h"
#include "app/gui/widgets/FoldersListPanel.h"
#include "app/gui/widgets/UiPrompts.h"

#include <QWizardPage>

#include <functional>

class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::gui {

class AudioChannelPanel;
class BackgroundPropertyPage;
class AutoShowStyleList;

// The seven pages of the project wizard. Every page but the first remembers
// whether it was shown; only shown pages add to the wizard's result. A page
// that edits what the project already holds loads it when first shown (the
// wizard keeps its pages independent, so going back never reloads them), which
// also picks up a project made new by Next on the first page.
class ProjWizPage : public QWizardPage {
public:
    using QWizardPage::QWizardPage;

    bool wasShown() const { return m_shown; }
    void initializePage() override;
    // Adds what the page holds to the result.
    virtual void collect(WizardResult& result) const = 0;

protected:
    virtual void load() {}

private:
    bool m_shown = false;
};

class ProjWizIntroPage : public QWizardPage {
public:
    // The hook makes a new project (asking to save the current one); false when
    // the user cancelled. isFinishing tells Finish from Next.
    ProjWizIntroPage(std::function<bool()> newProject, std::function<bool()> isFinishing, QWidget* parent = nullptr);

    bool validatePage() override;
    QRadioButton* createButton() const { return m_create; }
    QRadioButton* modifyButton() const { return m_modify; }

private:
    std::function<bool()> m_newProject;
    std::function<bool()> m_isFinishing;
    QRadioButton* m_create = nullptr;
    QRadioButton* m_modify = nullptr;
};

class ProjWizAddFoldersPage : public ProjWizPage {
public:
    ProjWizAddFoldersPage(app::ProjectDoc& doc, UiPrompts& prompts, QWidget* parent = nullptr);
    void collect(WizardResult& result) const override;
    FoldersListPanel* panel() const { return m_panel; }

protected:
    void load() override;

private:
    app::ProjectDoc& m_doc;
    FoldersListPanel* m_panel = nullptr;
};

class ProjWizAddImagePage : public ProjWizPage {
public:
    ProjWizAddImagePage(UiPrompts& prompts, QWidget* parent = nullptr);
    void collect(WizardResult& result) const override;
    QTreeWidget* list() const { return m_list; }
    // "Add...": picture files only; others are skipped without a word.
    void addFiles();
    void removeSelected();

private:
    UiPrompts& m_prompts;
    QTreeWidget* m_list = nullptr;
};

class ProjWizSetBackgroundPage : public ProjWizPage {
public:
    ProjWizSetBackgroundPage(app::ProjectDoc& doc, UiPrompts& prompts, QWidget* parent = nullptr);
    void collect(WizardResult& result) const override;
    BackgroundPropertyPage* background() const { return m_page; }

protected:
    void load() override;

private:
    BackgroundPropertyPage* m_page = nullptr;
};

// Pages 5 and 6, one audio channel each.
class ProjWizAudioPage : public ProjWizPage {
public:
    ProjWizAudioPage(app::ProjectDoc& doc, UiPrompts& prompts, int channel, QWidget* parent = nullptr);
    void collect(WizardResult& result) const override;
    AudioChannelPanel* channel() const { return m_panel; }

protected:
    void load() override;

private:
    int m_channel;
    AudioChannelPanel* m_panel = nullptr;
};

// Opens with the style the project holds selected, or, for a project the wizard
// has just made, the first built-in style, so that Finish gives a newcomer a
// style; a project of the user's own values opens with none, and keeps them.
class ProjWizStylePage : public ProjWizPage {
public:
    // madeNewProject tells whether the first page made the project new.
    ProjWizStylePage(const app::ProjectDoc& doc, std::function<bool()> madeNewProject, QWidget* parent = nullptr);
    void collect(WizardResult& result) const override;
    AutoShowStyleList* styles() const { return m_styles; }

protected:
    void load() override;

private:
    const app::ProjectDoc& m_doc;
    std::function<bool()> m_madeNewProject;
    AutoShowStyleList* m_styles = nullptr;
};

} // namespace corvala::gui
