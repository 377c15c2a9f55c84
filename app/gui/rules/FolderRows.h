#pragma once

#include "app/project/ProjectFolder.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace corvala::gui {

// One row of the folder list panel: the folder's path and the text of its
// "Include subfolders" cell.
struct FolderRow {
    QString path;
    QString include;

    bool operator==(const FolderRow&) const = default;
};

namespace folder_rows {

// One row per folder in order, "Yes" or "No".
std::vector<FolderRow> fill(const std::vector<app::ProjectFolder>& folders);
// One folder per row in order; a folder includes its subfolders when its cell
// says "Yes" in any letter case. Every folder made here is marked relativePath.
std::vector<app::ProjectFolder> readBack(const std::vector<FolderRow>& rows);
// The rows to delete for a selection, last first: every row whose path equals a
// selected row's path exactly, so removing one of two equal rows removes both.
std::vector<int> rowsToRemove(const std::vector<FolderRow>& rows, const std::vector<int>& selected);

} // namespace folder_rows
} // namespace corvala::gui
