#include "app/gui/rules/ShowKindTexts.h"

#include <array>

namespace corvala::gui {

using app::BuilderTypes;

const ShowKindTexts& showKindTexts(BuilderTypes::ShowKind kind)
{
    static const std::array<ShowKindTexts, 3> texts = {{
        {"Corvala! Archived Media File (.cvm)",
         "A self-contained show that can be played using the free Corvala! Player.", "Corvala! Archive Media (*.cvm)",
         "Building CVM File:"},
        {"Standard Screen Saver (.scr)", "Self-contained, standard screen saver.", "Screen Saver (*.scr)",
         "Building Screen Saver:"},
        {"Self Installing Screen Saver (.exe)",
         "A self-contained, standard screen saver that automatically installs itself.",
         "Self Installing Screen Saver (*.exe)", "Building Screen Saver:"},
    }};
    return texts[static_cast<std::size_t>(kind)];
}

QString filePageSubtitle(BuilderTypes::ShowKind kind)
{
    const QString subtitle = QStringLiteral("Select the file name and location for the show.");
    if (kind == BuilderTypes::ArchiveMedia) {
        return subtitle;
    }
    return subtitle + QStringLiteral(" The file name will be the screen saver's name in the list of screen savers.");
}

QString installOfferText(BuilderTypes::ShowKind kind)
{
    if (kind == BuilderTypes::ArchiveMedia) {
        return QStringLiteral("Automatically launch CVM file in Corvala! Player.");
    }
    return QStringLiteral("Automatically install the screen saver on this computer and make it the current one.");
}

bool extractionOffered(BuilderTypes::ShowKind kind)
{
    return kind == BuilderTypes::ArchiveMedia;
}

} // namespace corvala::gui
