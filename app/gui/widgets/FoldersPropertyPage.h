#pragma once

#include "app/gui/widgets/FoldersListPanel.h"
#include "app/gui/widgets/SettingsPage.h"

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::gui {

// "Project Folders": the project's image folders in a folder list panel (125),
// written back on OK or Apply; the sheet's caller then synchronises.
class FoldersPropertyPage : public SettingsPage, public FolderListChangedListener {
public:
    FoldersPropertyPage(app::ProjectDoc& doc, UiPrompts& prompts, QWidget* parent = nullptr);

    FoldersListPanel* panel() const { return m_panel; }
    bool foldersChanged() const { return m_foldersChanged; }

    void folderListChanged() override { setModified(); }

protected:
    void applyValues() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    app::ProjectDoc& m_doc;
    QWidget* m_group = nullptr;
    FoldersListPanel* m_panel = nullptr;
    bool m_foldersChanged = false;
};

} // namespace corvala::gui
