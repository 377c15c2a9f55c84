#pragma once

#include "app/gui/rules/FolderRows.h"
#include "app/gui/widgets/UiPrompts.h"

#include <QWidget>

#include <vector>

class QPushButton;
class QTableWidget;

namespace corvala::gui {

// Told whenever the folder list panel's list changes.
class FolderListChangedListener {
public:
    virtual ~FolderListChangedListener() = default;
    virtual void folderListChanged() = 0;
};

// The image folders of a project as a two-column grid (124): the path, read-only,
// and "Include subfolders" as a Yes/No drop-down; "Add..." (122) and "Remove"
// (123) below it. Used by the settings sheet's "Project Folders" page and by the
// wizard's folder page.
class FoldersListPanel : public QWidget {
public:
    explicit FoldersListPanel(UiPrompts& prompts, QWidget* parent = nullptr);

    void fill(const std::vector<app::ProjectFolder>& folders);
    void readBack(std::vector<app::ProjectFolder>& folders) const;
    std::vector<FolderRow> rows() const;

    bool isChanged() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }
    void setListener(FolderListChangedListener* listener) { m_listener = listener; }
    QTableWidget* grid() const { return m_grid; }

    // "Add...": a chosen folder becomes a new last row that leaves out its
    // subfolders.
    void addFolder();
    // "Remove": every row with the path of a selected row.
    void removeSelected();

private:
    void appendRow(const FolderRow& row);
    void markChanged();

    UiPrompts& m_prompts;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    FolderListChangedListener* m_listener = nullptr; // not owned
    bool m_changed = false;
};

} // namespace corvala::gui
