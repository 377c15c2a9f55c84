#pragma once

#include "app/gui/rules/AddFilesOutcome.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace corvala::gui {

// Where dragged thumbnails land when dropped on the record at target: records
// moved forward land after it, records moved back before it.
int reorderIndex(int firstSelected, int target);

// Only local files and folders can be dropped into a project; any other address
// (http, sftp, ...) counts as a name of an unknown type, so it is refused with the
// usual warning rather than silently.
struct DroppedNames {
    QStringList paths;
    int refused = 0;
};
DroppedNames localPathsOf(const QList<QUrl>& urls);

// Files and folders dropped into the thumbnail grid, inserted in the order dropped
// from index on: a folder becomes a project folder (subfolders as the settings
// say) and asks for a synchronisation afterwards; a picture is inserted at the
// index, which advances whether or not the project held it already; anything
// else is counted as invalid. The folder of the first accepted name becomes the
// last image folder.
struct ThumbDropResult {
    AddFilesOutcome outcome;
    bool folderAdded = false;
};
ThumbDropResult dropIntoProject(const DroppedNames& names, int index, app::ProjectDoc& doc, app::AppSettings& settings);

} // namespace corvala::gui
