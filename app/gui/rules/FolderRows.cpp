/*
 * Converts between the project's folder list and the rows of its table panel, and picks which rows
 * a removal deletes.
 */
#include "app/gui/rules/FolderRows.h"

#include <algorithm>

namespace corvala::gui::folder_rows {

std::vector<FolderRow> fill(const std::vector<app::ProjectFolder>& folders)
{
    std::vector<FolderRow> rows;
    rows.reserve(folders.size());
    for (const app::ProjectFolder& f : folders) {
        rows.push_back(FolderRow{QString::fromStdString(f.path),
                                 f.includeSubfolders ? QStringLiteral("Yes") : QStringLiteral("No")});
    }
    return rows;
}

std::vector<app::ProjectFolder> readBack(const std::vector<FolderRow>& rows)
{
    std::vector<app::ProjectFolder> folders;
    folders.reserve(rows.size());
    for (const FolderRow& row : rows) {
        app::ProjectFolder f;
        f.path = row.path.toStdString();
        // Any other text, such as "Y" or an empty cell, means the subfolders are left out.
        f.includeSubfolders = row.include.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
        f.relativePath = true;
        folders.push_back(f);
    }
    return folders;
}

std::vector<int> rowsToRemove(const std::vector<FolderRow>& rows, const std::vector<int>& selected)
{
    QStringList paths;
    for (const int index : selected) {
        // Indices outside the rows are skipped, and an empty selection removes nothing.
        if (index >= 0 && index < static_cast<int>(rows.size())) {
            paths << rows[static_cast<std::size_t>(index)].path;
        }
    }
    std::vector<int> doomed;
    // Walking from the last row yields descending indices, so deleting them in that order keeps
    // the remaining indices valid. Rows a, b, a with row 2 selected give 2, then 0.
    for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i) {
        if (paths.contains(rows[static_cast<std::size_t>(i)].path, Qt::CaseSensitive)) {
            doomed.push_back(i);
        }
    }
    return doomed;
}

} // namespace corvala::gui::folder_rows
