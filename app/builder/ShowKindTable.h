#pragma once

#include "app/builder/BuilderTypes.h"

#include <array>
#include <string_view>

namespace corvala::app {

// Every kind of show file a build writes, one row each, in the order of their
// codes: its extension, the command line's word for it, the export wizard's words
// and whether it is a screen saver (the player is carried along, the file is
// executable, and its name is the saver's name). What the build itself adds for
// a kind stays in ShowBuilder; what follows a build in AfterBuild.
struct ShowKindRow {
    BuilderTypes::ShowKind kind;
    const char* extension;
    const char* word;
    const char* radio;       // the wizard's type page choice
    const char* description; // the line under it
    const char* filter;      // the save chooser's filter
    const char* progress;    // the status bar's label while it builds
    int radioId;             // the type page's control
    bool screenSaver;
};

inline constexpr auto showKinds = std::to_array<ShowKindRow>({
    {BuilderTypes::ArchiveMedia, ".cvm", "cvm", "Corvala! Archived Media File (.cvm)",
     "A self-contained show that can be played using the free Corvala! Player.", "Corvala! Archive Media (*.cvm)",
     "Building CVM File:", 1221, false},
    {BuilderTypes::ScreenSaver, ".scr", "scr", "Standard Screen Saver (.scr)", "Self-contained, standard screen saver.",
     "Screen Saver (*.scr)", "Building Screen Saver:", 1222, true},
    {BuilderTypes::SelfInstalling, ".exe", "exe", "Self Installing Screen Saver (.exe)",
     "A self-contained, standard screen saver that automatically installs itself.",
     "Self Installing Screen Saver (*.exe)", "Building Screen Saver:", 1223, true},
});

// The row of a kind; an unknown code is an archive, the kind every reader takes.
const ShowKindRow& showKindRow(BuilderTypes::ShowKind kind);
// The kind an extension (".scr", in any case) names; an archive for any other.
BuilderTypes::ShowKind showKindOfExtension(std::string_view extension);

} // namespace corvala::app
