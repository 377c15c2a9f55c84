// Linked into every Windows program of Corvala (cmake/WindowsPlatform.cmake).
//
// The C runtime opens files in text mode unless told otherwise: every 0x0A
// written becomes 0x0D 0x0A and reading stops at the first 0x1A, which ruins
// archives, pictures and sound. Corvala's files are bytes, so binary is made the
// default before main runs. (The runtime's own binmode.o does not take effect
// with the C library this toolchain links.)
#include <fcntl.h>
#include <stdlib.h>

namespace {
[[maybe_unused]] const int binaryFiles = (_fmode = _O_BINARY);
}
