/*
 * Picks the folder a file chooser opens in: the remembered folder when it still exists and lies
 * outside the program's data folder, otherwise the user's folder for the kind of file, otherwise
 * home.
 */
#include "app/gui/rules/ChooserStartFolder.h"

namespace corvala::gui {

namespace {

QString withoutTrailingSlashes(QString path)
{
    // Trailing slashes are dropped but a lone "/" is kept, so "/data//" becomes "/data" and "/"
    // stays "/".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

bool isInside(const QString& path, const QString& folder)
{
    // An empty folder contains nothing, so with no data folder every existing remembered folder is
    // used. "/a/b" is inside "/a" but "/ab" is not, and "/" contains every absolute path.
    return !folder.isEmpty() &&
           (path == folder || path.startsWith(folder == QStringLiteral("/") ? folder : folder + QLatin1Char('/')));
}

} // namespace

QString chooserStartFolder(ChooserFolder kind, const QString& remembered, bool rememberedExists,
                           const ChooserPlaces& places)
{
    const QString chosen = withoutTrailingSlashes(remembered);
    if (!chosen.isEmpty() && rememberedExists && !isInside(chosen, withoutTrailingSlashes(places.programData))) {
        // The remembered text is returned as given, trailing slashes included.
        return remembered;
    }
    QString own;
    switch (kind) {
    case ChooserFolder::Pictures:
        own = places.pictures;
        break;
    case ChooserFolder::Music:
        own = places.music;
        break;
    case ChooserFolder::Projects:
        own = places.documents;
        break;
    }
    // A kind outside the three cases leaves own empty and also falls back to home.
    return own.isEmpty() ? places.home : own;
}

} // namespace corvala::gui
