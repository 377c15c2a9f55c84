/*
 * Turns a user's file selection into project additions and tallies each file as invalid, added or
 * duplicate in an AddFilesOutcome, whose message() then picks one warning from those counts.
 * Images pass the settings' type test and the document reports whether each record was new; audio
 * files pass a name test and every one of them is counted as added.
 */
#include "app/gui/rules/AddFilesOutcome.h"

#include "app/project/AppSettings.h"
#include "app/project/ProjectDoc.h"

namespace corvala::gui {

QString AddFilesOutcome::message() const
{
    // Files that passed the type test, new or already held: 2 invalid with 1 added gives valid 1,
    // so the second message is chosen, not the first.
    const int valid = m_added + m_duplicates;
    if (m_invalid > 0 && valid == 0) {
        return QStringLiteral("Invalid file type. File(s) not added to project.");
    }
    if (m_invalid > 0) {
        return QStringLiteral("Some of the selected files have unknown file types and were not added to project.");
    }
    if (m_duplicates > 0 && m_added == 0) {
        return QStringLiteral("The selected file(s) are already part of the project.");
    }
    if (m_duplicates > 0) {
        return QStringLiteral("One or more of the selected files were already part of the project.");
    }
    return QString();
}

AddFilesOutcome addImageFiles(const QStringList& files, app::ProjectDoc& doc, app::AppSettings& settings)
{
    AddFilesOutcome outcome;
    for (const QString& file : files) {
        const std::string path = file.toStdString();
        if (!settings.isImageFile(path)) {
            outcome.countInvalid();
            continue;
        }
        // This sum is zero only before the first valid image, so the folder comes from the first
        // accepted file even when that file turns out to be a duplicate.
        if (outcome.added() + outcome.duplicates() == 0) {
            settings.setLastImageFolderFromPath(path);
        }
        bool added = false;
        // addImage leaves added false when the project already holds the path, and the file is
        // then counted as a duplicate.
        doc.addImage(path, added);
        if (added) {
            outcome.countAdded();
        } else {
            outcome.countDuplicate();
        }
    }
    return outcome;
}

bool isAudioFileName(const QString& path)
{
    // The design's test looks for the extension anywhere in the name, in any case.
    const QString lower = path.toLower();
    return lower.contains(QLatin1String(".mp3")) || lower.contains(QLatin1String(".wma")) ||
           lower.contains(QLatin1String(".wav"));
}

AddFilesOutcome addAudioFiles(const QStringList& files, app::ProjectDoc& doc, app::AppSettings& settings)
{
    AddFilesOutcome outcome;
    for (const QString& file : files) {
        if (!isAudioFileName(file)) {
            outcome.countInvalid();
            continue;
        }
        const std::string path = file.toStdString();
        if (outcome.added() == 0) {
            settings.setLastAudioFolderFromPath(path);
        }
        doc.addAudioFile(1, path);
        outcome.countAdded();
    }
    return outcome;
}

} // namespace corvala::gui
