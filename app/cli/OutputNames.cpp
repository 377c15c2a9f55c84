/*
 * Sorts an output path by its extension into a kind of file, and turns a name that belongs to
 * another kind into a usage error naming the command that writes that kind. namedKind checks the
 * show-kind table first, then the project and style extensions, then the video and picture tables,
 * and the first match wins. refuseOtherKind lets through paths that name no kind and paths of an
 * accepted kind. exportTarget starts from refuseOtherKind, then reconciles the extension with
 * --kind and the target system, and adds the kind's extension to a name that has no show
 * extension.
 */
#include "app/cli/OutputNames.h"

#include "app/builder/ShowKindTable.h"
#include "app/cli/CommandFailure.h"
#include "app/video/VideoFormat.h"
#include "base/PictureFormat.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>

namespace corvala::cli {

namespace {

using app::BuilderTypes;

// The extension keeps its dot and is only the last one: "show.scr" gives ".scr", "holiday.2024"
// gives ".2024", and "show" or ".cvm" gives an empty string.
std::string extensionOf(const std::string& path)
{
    return std::filesystem::path(path).extension().string();
}

// Compares without regard to ASCII case, so ".CPJ" matches ".cpj"; wanted must carry the dot too.
bool is(const std::string& extension, const char* wanted)
{
    return ::strcasecmp(extension.c_str(), wanted) == 0;
}

// A show kind of either system that the extension names (a video is no show
// file: render writes those).
std::optional<BuilderTypes::ShowKind> showKindOf(const std::string& extension)
{
    // Walks the rows of both systems and skips video rows. ".run" is therefore found even when the
    // target is Windows, which lets exportTarget tell a foreign show extension from an unknown
    // one.
    for (const app::ShowKindRow& row : app::showKinds) {
        if (!row.video() && app::kindTakesExtension(row, extension)) {
            return row.kind;
        }
    }
    return std::nullopt;
}

// How the command line asks for a kind: "--kind scr", with the target when it is
// not the default one.
std::string kindWords(BuilderTypes::ShowKind kind)
{
    const app::ShowKindRow& row = app::showKindRow(kind);
    std::string words = std::string("--kind ") + row.word;
    // Windows kinds need the target option in front, as in "--target windows --kind scr"; other
    // rows get "--kind" alone.
    if (row.system == app::ShowSystem::Windows) {
        words = "--target windows " + words;
    }
    return words;
}

// What writes a file named like this, for the refusal.
std::string whoWrites(NamedKind kind, const std::string& extension)
{
    // A show extension that names no kind falls back to the archive's wording. The video case
    // repeats the user's own extension. None yields an empty string, which refuseOtherKind never
    // asks for.
    switch (kind) {
    case NamedKind::ShowFile:
        return "a show file's extension: 'corvala-cli export " +
               kindWords(showKindOf(extension).value_or(BuilderTypes::ArchiveMedia)) + "' writes one";
    case NamedKind::Project:
        return "a project's extension: 'corvala-cli project-new' writes one";
    case NamedKind::Video:
        return "a video's extension: 'corvala-cli render ... --out FILE" + extension + "' writes one";
    case NamedKind::OtherVideo:
        return "a kind of video Corvala does not write; 'corvala-cli render' writes .mp4, .webm and .mkv";
    case NamedKind::Picture:
        return "a picture's extension; 'corvala-cli render ... --out FOLDER' writes the frames as PNG pictures";
    case NamedKind::Style:
        return "a style file's extension; the authoring program saves styles";
    case NamedKind::None:
        break;
    }
    return {};
}

} // namespace

NamedKind namedKind(const std::string& path)
{
    const std::string extension = extensionOf(path);
    if (extension.empty()) {
        return NamedKind::None;
    }
    if (showKindOf(extension)) {
        return NamedKind::ShowFile;
    }
    if (is(extension, ".cpj")) {
        return NamedKind::Project;
    }
    if (is(extension, ".qst")) {
        return NamedKind::Style;
    }
    // Takes the whole path, unlike the checks above, which use the extension alone.
    if (video::isVideoPath(path)) {
        return NamedKind::Video;
    }
    // Before the pictures: a .gif is both, and render takes it for a video name.
    if (video::isOtherVideoPath(path)) {
        return NamedKind::OtherVideo;
    }
    if (base::hasPictureExtension(path)) {
        return NamedKind::Picture;
    }
    return NamedKind::None;
}

base::Result<void> refuseOtherKind(const std::string& out, std::initializer_list<NamedKind> accepted)
{
    const NamedKind kind = namedKind(out);
    // An unnamed path passes whatever accepted holds; an empty accepted list refuses every named
    // kind.
    if (kind == NamedKind::None || std::find(accepted.begin(), accepted.end(), kind) != accepted.end()) {
        return {};
    }
    return failureAt(ExitStatus::Usage, out, whoWrites(kind, extensionOf(out)));
}

base::Result<ExportTarget> exportTarget(const std::string& out, std::optional<BuilderTypes::ShowKind> kind,
                                        app::ShowSystem system)
{
    if (auto refused = refuseOtherKind(out, {NamedKind::ShowFile}); !refused) {
        return refused.error();
    }
    const std::string extension = extensionOf(out);
    // named stays empty for no extension, for a show extension of the other system, and for one
    // that is no show's at all, such as ".2024".
    const std::optional<BuilderTypes::ShowKind> named =
        extension.empty() ? std::nullopt : app::showKindOfExtension(extension, system);
    // A show extension of the other system: .run is no Windows file, and a file
    // named for one system must not hold the other's program.
    if (!extension.empty() && !named && showKindOf(extension)) {
        // The row found in the table of both systems, which for this branch belongs to the other
        // system.
        const app::ShowKindRow& foreign = app::showKindRow(*showKindOf(extension));
        // The suggested name is the --kind's own extension. Failing that, it is the extension of
        // the first row of the target system with the same producer as the foreign row, and
        // failing both, the archive's.
        const char* rightExtension = kind ? app::showKindRow(*kind).extension : nullptr;
        for (const app::ShowKindRow& row : app::showKinds) {
            if (rightExtension == nullptr && row.system == system && row.producer == foreign.producer) {
                rightExtension = row.extension;
            }
        }
        return failureAt(
            ExitStatus::Usage, out,
            extension + " is the extension of " + kindWords(foreign.kind) + ", which is for " +
                app::systemWord(foreign.system) + "; name the file " +
                (rightExtension != nullptr ? rightExtension : app::showKindRow(BuilderTypes::ArchiveMedia).extension) +
                " or give --target " + app::systemWord(foreign.system));
    }
    // Extension and --kind both given and naming different kinds: neither is allowed to win.
    if (named && kind && *named != *kind) {
        return failureAt(ExitStatus::Usage, out,
                         extension + " is the extension of " + kindWords(*named) + ", not of " + kindWords(*kind) +
                             "; name the file " + app::showKindRow(*kind).extension + " or leave --kind out");
    }
    // The extension decides first; it already agrees with any --kind here.
    if (named) {
        return ExportTarget{out, *named};
    }
    if (kind) {
        // A name without a show extension gets the kind's extension appended: "holiday.2024" with
        // --kind scr becomes "holiday.2024.scr".
        return ExportTarget{out + app::showKindRow(*kind).extension, *kind};
    }
    // Neither given: an archive written under the name exactly as typed, so "show" stays "show".
    return ExportTarget{out, BuilderTypes::ArchiveMedia};
}

} // namespace corvala::cli
