#pragma once

#include <QString>

namespace corvala::gui {

// Which kind of file a chooser looks for.
enum class ChooserFolder { Pictures, Music, Projects };

// The folders a chooser may start in, each empty when it does not exist.
struct ChooserPlaces {
    QString programData; // the program's own data folder, where the remembered folders start out
    QString pictures;    // the user's folders as the desktop names them (XDG user dirs)
    QString music;
    QString documents;
    QString home;
};

// Where a file or folder chooser opens. The remembered folder once the user has
// chosen one (it still exists, and is no longer the program's own data folder,
// the settings' first value, which is read-only once installed); before that the
// user's own folder for the kind: Pictures, Music, Documents for projects, and
// home where that folder does not exist.
QString chooserStartFolder(ChooserFolder kind, const QString& remembered, bool rememberedExists,
                           const ChooserPlaces& places);

} // namespace corvala::gui
