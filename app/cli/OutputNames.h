#pragma once

#include "app/builder/BuilderTypes.h"
#include "app/builder/ShowKindTable.h"
#include "base/Result.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace corvala::cli {

// What a file name's extension says the file is, as far as the commands that
// write files are concerned. A command refuses an output named as another kind
// of file rather than write something else under that name: a show archive
// called show.mp4 would be a trap for whoever opens it.
enum class NamedKind {
    None,       // no extension, or one that means nothing here (holiday.2024)
    ShowFile,   // .cvm, .scr, .run, .exe: export writes these
    Project,    // .cpj
    Video,      // the video kinds (.mp4, .webm, .mkv): render writes these
    OtherVideo, // .mov, .avi, ...: nobody here writes these
    Picture,    // any extension of the picture-format table
    Style,      // .qst
};

NamedKind namedKind(const std::string& path);

// A usage error (status 2) that names the command or kind that writes a file
// named like out, unless its kind is one of accepted.
base::Result<void> refuseOtherKind(const std::string& out, std::initializer_list<NamedKind> accepted);

// Where export writes and what: the kind follows --out's extension; a kind given
// with --kind must agree with a show extension there, and is added to a name
// that has none of its own (show becomes show.scr, holiday.2024 becomes
// holiday.2024.scr); an extension that belongs to another kind of file is
// refused. The target system decides what .scr and .exe are; an extension of
// the other system's kinds (.run for Windows) is refused with the target that
// writes it. Without either, a show archive.
struct ExportTarget {
    std::string path;
    app::BuilderTypes::ShowKind kind = app::BuilderTypes::ArchiveMedia;
};
base::Result<ExportTarget> exportTarget(const std::string& out, std::optional<app::BuilderTypes::ShowKind> kind,
                                        app::ShowSystem system = app::ShowSystem::Linux);

} // namespace corvala::cli
