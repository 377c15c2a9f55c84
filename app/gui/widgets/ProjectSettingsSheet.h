#pragma once

#include "app/gui/widgets/PerformancePropertyPage.h"
#include "app/gui/widgets/UiPrompts.h"

#include <QDialog>

#include <array>

class QPushButton;
class QTabWidget;

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::gui {

class FoldersPropertyPage;
class GeneralPropertyPage;

// The project settings sheet ("Properties...", 137; "Performance", 175, opens it
// on its last page): "General", "Project Folders" and "Performance". Pages hold
// their changes until OK or Apply writes the modified ones; Apply is enabled
// while a page holds changes. The caller reads foldersChanged() afterwards and
// synchronises.
class ProjectSettingsSheet : public QDialog {
public:
    enum class Page { General, Folders, Performance };

    ProjectSettingsSheet(app::ProjectDoc& doc, UiPrompts& prompts, VideoModes modes, Page start,
                         QWidget* parent = nullptr);

    void apply();
    bool foldersChanged() const;
    QTabWidget* tabs() const { return m_tabs; }
    QPushButton* applyButton() const { return m_apply; }
    FoldersPropertyPage* foldersPage() const { return m_folders; }
    PerformancePropertyPage* performancePage() const { return m_performance; }
    GeneralPropertyPage* generalPage() const { return m_general; }

private:
    void pageModified();

    QTabWidget* m_tabs = nullptr;
    GeneralPropertyPage* m_general = nullptr;
    FoldersPropertyPage* m_folders = nullptr;
    PerformancePropertyPage* m_performance = nullptr;
    QPushButton* m_apply = nullptr;
};

} // namespace corvala::gui
