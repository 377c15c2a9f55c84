/*
 * Turns dropped URLs into local paths and adds them to a project document, counting each name as
 * added, duplicate or invalid in an AddFilesOutcome. The document and the settings are changed in
 * place: new folders and pictures go into the document, and the last image folder goes into the
 * settings. reorderIndex is separate arithmetic for moving thumbnails within the grid.
 */
#include "app/gui/rules/ThumbDrops.h"

#include "app/project/AppSettings.h"
#include "app/project/ProjectDoc.h"

#include <QFileInfo>

namespace corvala::gui {

int reorderIndex(int firstSelected, int target)
{
    // Moving records that start at 2 onto record 5 gives 6, so they land after it; moving from 7
    // onto 5 gives 5, before it.
    return firstSelected < target ? target + 1 : target;
}

DroppedNames localPathsOf(const QList<QUrl>& urls)
{
    DroppedNames names;
    for (const QUrl& url : urls) {
        // A file URL whose local path comes out empty is refused like a remote one.
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) {
            names.paths << url.toLocalFile();
        } else {
            ++names.refused;
        }
    }
    return names;
}

ThumbDropResult dropIntoProject(const DroppedNames& names, int index, app::ProjectDoc& doc, app::AppSettings& settings)
{
    ThumbDropResult result;
    for (int i = 0; i < names.refused; ++i) {
        result.outcome.countInvalid();
    }
    bool first = true;
    for (QString path : names.paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            // Trailing slashes are stripped, but a lone "/" is kept, so the root stays a folder
            // and the last-folder setting ends with exactly one "/".
            while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
                path.chop(1);
            }
            if (first) {
                settings.setLastImageFolder(path.toStdString() + "/");
                first = false;
            }
            doc.addFolder(app::ProjectFolder{path.toStdString(), settings.getDefRecursFldrs(), true, false});
            result.folderAdded = true;
            result.outcome.countAdded();
            continue;
        }
        const std::string file = path.toStdString();
        if (!settings.isImageFile(file)) {
            result.outcome.countInvalid();
            continue;
        }
        if (first) {
            settings.setLastImageFolderFromPath(file);
            first = false;
        }
        bool added = false;
        // The index is clamped to the current record count at each insert, so an index past the
        // end appends.
        doc.insertImage(file, std::min(index, doc.recordCount()), added);
        ++index;
        if (added) {
            result.outcome.countAdded();
        } else {
            result.outcome.countDuplicate();
        }
    }
    return result;
}

} // namespace corvala::gui
