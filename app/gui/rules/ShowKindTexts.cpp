/*
 * Derives the builder wizard's texts and offers for each show kind from its row of the show kind
 * table. Each function looks the row up again through showKindRow. An empty string means the page
 * shows nothing for that kind.
 */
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
    // Only a screen saver's subtitle gets the extra sentence about the saver list.
    if (!app::showKindRow(kind).screenSaver()) {
        return subtitle;
    }
    return subtitle + QStringLiteral(" The file name will be the screen saver's name in the list of screen savers.");
}

QString installOfferText(BuilderTypes::ShowKind kind)
{
    // Installing a saver and starting a program share the saver wording, and opening a file picks
    // the video or the player wording from the row.
    switch (app::showKindRow(kind).followUp) {
    case app::KindFollowUp::InstallSaver:
    case app::KindFollowUp::StartProgram:
        return QStringLiteral("Automatically install the screen saver on this computer and make it the current one.");
    case app::KindFollowUp::OpenFile:
        return app::showKindRow(kind).video() ? QStringLiteral("Automatically play the video when it is made.")
                                              : QStringLiteral("Automatically launch CVM file in Corvala! Player.");
    case app::KindFollowUp::Nothing:
        break;
    }
    // An empty string is also what the Nothing case reaches.
    return {};
}

QString kindGroupTitle(app::KindGroup group)
{
    // Hidden has no title, and offeredKindGroups leaves it out of the type page.
    switch (group) {
    case app::KindGroup::ThisComputer:
        return QStringLiteral("For this computer and other Linux desktops");
    case app::KindGroup::WindowsPcs:
        return QStringLiteral("For Windows PCs");
    case app::KindGroup::Video:
        return QStringLiteral("For anyone, as a video");
    case app::KindGroup::Hidden:
        break;
    }
    return {};
}

bool installOffered(BuilderTypes::ShowKind kind)
{
    // installOffered agrees with installOfferText, which is empty exactly for Nothing.
    return app::showKindRow(kind).followUp != app::KindFollowUp::Nothing;
}

bool qualityOffered(BuilderTypes::ShowKind kind)
{
    return app::showKindRow(kind).quality;
}

bool extractionOffered(BuilderTypes::ShowKind kind)
{
    return app::showKindRow(kind).extraction;
}

} // namespace corvala::gui
