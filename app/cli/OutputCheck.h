#pragma once

#include "base/Result.h"

#include <string>
#include <vector>

namespace corvala::cli {

// What a command writes; an existing file of the same kind may be replaced.
enum class OutputKind {
    ShowFile,   // a show archive in any carrier (.cvm, .scr, .exe)
    Project,    // a project file (.cpj)
    PngPicture, // a frame of render
    Video,      // a video file (MP4 or Matroska/WebM) of render
};

enum class Overwrite { OnlySameKind, Anything };

// Whether a command may write to out. Refused (with the exit status Failed and a
// message naming the file): an output that is one of the inputs, compared as the
// same file on the same device (so another name, a link or "./" does not hide
// it), whatever Overwrite says; a folder; and, unless Overwrite::Anything, an
// existing file that holds something else than kind. An empty file holds nothing
// to lose. Replacing is atomic (base::AtomicFile), so the old file stays when the
// write fails.
base::Result<void> checkOutput(const std::string& out, OutputKind kind, Overwrite overwrite,
                               const std::vector<std::string>& inputs);

// Whether out's folder takes a new file, found by making one there and removing
// it: the one honest test of every reason a write can be refused (a missing
// folder, permissions, a read-only file system). The error is cannotWrite's,
// the same for every command, before any work is done.
base::Result<void> checkWritable(const std::string& out);

// Whether two paths name the same existing file: same device, same inode.
bool sameFile(const std::string& a, const std::string& b);

} // namespace corvala::cli
