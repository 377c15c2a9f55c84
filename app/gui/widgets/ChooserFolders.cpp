/*
 * Looks up the real folders a file chooser may start in. It passes them, with the remembered
 * folder and whether that folder still exists, to the rule overload that picks one.
 */
#include "app/gui/widgets/ChooserFolders.h"

#include "app/project/AppSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace corvala::gui {

namespace {

// Returns the standard location only when it is an existing directory now, and otherwise an empty
// string, so the rule treats a missing folder as absent.
QString existing(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    return !path.isEmpty() && QFileInfo(path).isDir() ? path : QString();
}

} // namespace

QString chooserStartFolder(ChooserFolder kind, const std::string& remembered)
{
    ChooserPlaces places;
    places.programData = QString::fromStdString(app::AppSettings::instance().getInstPath());
    places.pictures = existing(QStandardPaths::PicturesLocation);
    places.music = existing(QStandardPaths::MusicLocation);
    places.documents = existing(QStandardPaths::DocumentsLocation);
    places.home = QDir::homePath();
    const QString folder = QString::fromStdString(remembered);
    // A remembered folder counts only when it is non-empty and still a directory.
    return chooserStartFolder(kind, folder, !folder.isEmpty() && QFileInfo(folder).isDir(), places);
}

} // namespace corvala::gui
