#include "app/gui/rules/ShowKindTexts.h"

#include <array>

namespace corvala::gui {

using app::BuilderTypes;

const ShowKindTexts& showKindTexts(BuilderTypes::ShowKind kind)
{
    return app::showKindRow(kind);
}

QString filePageSubtitle(BuilderTypes::ShowKind kind)
{
    const QString subtitle = QStringLiteral("Select the file name and location for the show.");
    if (!app::showKindRow(kind).screenSaver) {
        return subtitle;
    }
    return subtitle + QStringLiteral(" The file name will be the screen saver's name in the list of screen savers.");
}

QString installOfferText(BuilderTypes::ShowKind kind)
{
    if (!app::showKindRow(kind).screenSaver) {
        return QStringLiteral("Automatically launch CVM file in Corvala! Player.");
    }
    return QStringLiteral("Automatically install the screen saver on this computer and make it the current one.");
}

bool extractionOffered(BuilderTypes::ShowKind kind)
{
    return kind == BuilderTypes::ArchiveMedia;
}

} // namespace corvala::gui
