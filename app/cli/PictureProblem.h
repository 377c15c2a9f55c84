#pragma once

#include <string>

namespace corvala::cli {

// Why a file given as a picture could not be shown, in the few words a user can
// act on: "no such file", "a named pipe", "an empty file", "not a picture", "a
// truncated JPEG picture", "a damaged PNG picture", or the system's reason when
// it cannot be opened. Asked after a reader refused the file, so it looks only
// as far as telling these apart: the file's kind, its first bytes and, for the
// formats that have one, the end marker that a cut-off copy lacks.
std::string whyUnreadable(const std::string& path);

} // namespace corvala::cli
