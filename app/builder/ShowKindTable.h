#pragma once

#include "app/builder/BuilderTypes.h"
#include "app/project/SettingsTable.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace corvala::app {

// Every kind of file an export writes, one row each, in the order of their codes.
// The command line, the export wizard, what follows a build, the stored ssType's
// range and the video formats all read this table; no other place lists kinds, so
// a new kind is one new row (and, when it is made differently, one new producer).

// The system whose users run the file. An archive and a video are for anyone.
enum class ShowSystem { Any, Linux, Windows };

// Whom the wizard's type page groups a kind under; Hidden kinds are written by the
// command line only.
enum class KindGroup { ThisComputer, WindowsPcs, Video, Hidden };

// What writes the file: the archive writer alone; a player carried in front of the
// archive; an installer in front of a player and the archive, with a trailer that
// tells the installer where the saver starts; or the video writer.
enum class KindProducer { Archive, Player, Installer, Video };

// What may follow a build when the user asks for it.
enum class KindFollowUp {
    OpenFile,     // handed to the desktop's program for the file (a player for a video)
    InstallSaver, // copied to the user's savers, registered and made current
    StartProgram, // the self-installing program, started on its own
    Nothing,      // a file for another system: nothing here can run it
};

struct ShowKindRow {
    BuilderTypes::ShowKind kind;
    ShowSystem system;
    KindGroup group;
    KindProducer producer;
    KindFollowUp followUp;
    const char* extension;    // written
    const char* oldExtension; // also taken as this kind when reading a name, or nullptr
    const char* word;         // the command line's --kind word
    const char* radio;        // the wizard's type page choice
    const char* description;  // the line under it
    const char* filter;       // the save chooser's filter
    const char* progress;     // the status bar's label while it builds
    int radioId;              // the type page's control
    bool quality;             // the JPEG quality of the pictures applies
    bool extraction;          // players may be allowed to extract the content

    bool screenSaver() const { return producer == KindProducer::Player || producer == KindProducer::Installer; }
    bool video() const { return producer == KindProducer::Video; }
};

// clang-format off
inline constexpr auto showKinds = std::to_array<ShowKindRow>({
    {BuilderTypes::ArchiveMedia, ShowSystem::Any, KindGroup::ThisComputer, KindProducer::Archive,
     KindFollowUp::OpenFile, ".cvm", nullptr, "cvm",
     "Corvala! Archived Media File (.cvm)",
     "A self-contained show that can be played using the free Corvala! Player.",
     "Corvala! Archive Media (*.cvm)", "Building CVM File:", 1221, true, true},
    {BuilderTypes::ScreenSaver, ShowSystem::Linux, KindGroup::ThisComputer, KindProducer::Player,
     KindFollowUp::InstallSaver, ".scr", nullptr, "scr",
     "Screen Saver for Linux (.scr)",
     "Self-contained screen saver for this computer and other Linux desktops.",
     "Screen Saver (*.scr)", "Building Screen Saver:", 1222, true, false},
    // Self-extracting installers carry .run on Linux; shows made before were named
    // .exe, and that name still means this kind.
    {BuilderTypes::SelfInstalling, ShowSystem::Linux, KindGroup::ThisComputer, KindProducer::Installer,
     KindFollowUp::StartProgram, ".run", ".exe", "run",
     "Self Installing Screen Saver for Linux (.run)",
     "A self-contained screen saver that installs itself on any Linux desktop.",
     "Self Installing Screen Saver (*.run)", "Building Screen Saver:", 1223, true, false},
    {BuilderTypes::WindowsScreenSaver, ShowSystem::Windows, KindGroup::WindowsPcs, KindProducer::Player,
     KindFollowUp::Nothing, ".scr", nullptr, "scr",
     "Standard Screen Saver (.scr)",
     "Self-contained, standard screen saver.",
     "Windows Screen Saver (*.scr)", "Building Screen Saver:", 1224, true, false},
    {BuilderTypes::WindowsSelfInstalling, ShowSystem::Windows, KindGroup::WindowsPcs, KindProducer::Installer,
     KindFollowUp::Nothing, ".exe", nullptr, "exe",
     "Self Installing Screen Saver (.exe)",
     "A self-contained, standard screen saver that automatically installs itself.",
     "Self Installing Screen Saver (*.exe)", "Building Screen Saver:", 1225, true, false},
    {BuilderTypes::VideoMp4, ShowSystem::Any, KindGroup::Video, KindProducer::Video,
     KindFollowUp::OpenFile, ".mp4", nullptr, "mp4",
     "Video (.mp4)",
     "The show as a video that almost every player, phone and web site plays.",
     "MP4 Video (*.mp4)", "Making Video:", 1226, false, false},
    {BuilderTypes::VideoWebm, ShowSystem::Any, KindGroup::Video, KindProducer::Video,
     KindFollowUp::OpenFile, ".webm", nullptr, "webm",
     "Video (.webm)",
     "The show as an open format video for web browsers and free players.",
     "WebM Video (*.webm)", "Making Video:", 1227, false, false},
    {BuilderTypes::VideoMatroska, ShowSystem::Any, KindGroup::Hidden, KindProducer::Video,
     KindFollowUp::OpenFile, ".mkv", nullptr, "mkv",
     "Video (.mkv)", "The show as a Matroska video.",
     "Matroska Video (*.mkv)", "Making Video:", 0, false, false},
});
// clang-format on

// The highest code the wizard offers: the stored ssType's range ends there.
constexpr int lastWizardKindCode()
{
    int last = 0;
    for (const ShowKindRow& row : showKinds) {
        if (row.group != KindGroup::Hidden && row.kind > last) {
            last = row.kind;
        }
    }
    return last;
}

static_assert(lastWizardKindCode() == LastStoredExportKind,
              "the stored export kind's range ends at the wizard's last kind");

// The row of a kind; an unknown code is an archive, the kind every reader takes.
const ShowKindRow& showKindRow(BuilderTypes::ShowKind kind);
// The kind of this system an extension (".scr", in any case) names, counting
// the old extensions; nothing for an extension no kind has. An archive or a
// video fits either system.
std::optional<BuilderTypes::ShowKind> showKindOfExtension(std::string_view extension,
                                                          ShowSystem system = ShowSystem::Linux);
// The kind of this system the command line's word names; the extension of the
// old name (exe) is a word too.
std::optional<BuilderTypes::ShowKind> showKindOfWord(std::string_view word, ShowSystem system = ShowSystem::Linux);
// Whether the extension is one of the kind's own (written or old), in any case.
bool kindTakesExtension(const ShowKindRow& row, std::string_view extension);
// The system's name on the command line ("linux", "windows"); "any" for Any.
const char* systemWord(ShowSystem system);

} // namespace corvala::app
