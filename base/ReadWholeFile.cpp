/*
 * Reads a whole file into memory through InputFile and refuses any file larger than the caller's
 * limit; each failure comes back as an Error that carries the path.
 */
#include "base/InputFile.h"

#include <cerrno>

namespace corvala::base {

Result<std::vector<std::uint8_t>> readWholeFile(const std::string& path, std::uint64_t limit)
{
    Result<InputFile> file = InputFile::open(path);
    if (!file) {
        return file.error();
    }
    const std::uint64_t size = file.value().size();
    if (size > limit) {
        return Error{"is larger than " + std::to_string(limit) + " bytes", EFBIG, path};
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // If fewer bytes arrive than the size found at open, the result is EIO rather than a partial
    // vector.
    if (file.value().readAt(0, bytes.data(), bytes.size()) != bytes.size()) {
        return Error{"could not be read to its end", EIO, path};
    }
    return bytes;
}

} // namespace corvala::base
