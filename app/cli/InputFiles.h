#pragma once

#include "base/Result.h"

#include <string>
#include <vector>

namespace corvala::cli {

// Every file or folder a command was given must be there before it starts: a
// missing one is named (all of them, in one line) rather than dropped or turned
// into a report line at the end of a long build. Status Failed.
base::Result<void> requireExisting(const std::vector<std::string>& paths);

// A file a command reads as a whole (a project, an archive, a list): there, a
// regular file (not a folder, pipe, socket or device), and readable. Status
// Failed.
base::Result<void> requireReadableFile(const std::string& path);

} // namespace corvala::cli
