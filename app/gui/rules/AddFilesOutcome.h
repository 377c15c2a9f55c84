#pragma once

#include <QString>
#include <QStringList>

namespace corvala::app {
class AppSettings;
class ProjectDoc;
} // namespace corvala::app

namespace corvala::gui {

// What became of files a user asked to add: how many were refused as the wrong
// type, how many the project already held, and the one warning that tells the user
// (the first matching case wins; nothing to say when every file was added).
class AddFilesOutcome {
public:
    void countInvalid() { ++m_invalid; }
    void countDuplicate() { ++m_duplicates; }
    void countAdded() { ++m_added; }

    int invalid() const { return m_invalid; }
    int duplicates() const { return m_duplicates; }
    int added() const { return m_added; }
    // Empty when there is nothing to report. The title of the box is "Warning".
    QString message() const;

private:
    int m_invalid = 0;
    int m_duplicates = 0;
    int m_added = 0;
};

// Add Image: each picture file (the settings' image type test) becomes a record;
// the first one sets lastImageFolder.
AddFilesOutcome addImageFiles(const QStringList& files, app::ProjectDoc& doc, app::AppSettings& settings);
// Add Audio: each file whose name holds an audio extension joins channel 1; the
// first one sets lastAudioFolder. A duplicate is never counted: a channel may play
// a file twice.
AddFilesOutcome addAudioFiles(const QStringList& files, app::ProjectDoc& doc, app::AppSettings& settings);
bool isAudioFileName(const QString& path);

} // namespace corvala::gui
