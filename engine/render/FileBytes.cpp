/*
 * Wraps base::readWholeFile, moving its bytes into the caller's vector on success and leaving that
 * vector untouched on failure.
 */
#include "engine/render/FileBytes.h"

#include "base/InputFile.h"

namespace corvala::render {

bool readFileBytes(const std::string& path, std::uint64_t maxBytes, std::vector<std::uint8_t>& bytes)
{
    base::Result<std::vector<std::uint8_t>> data = base::readWholeFile(path, maxBytes);
    if (!data) {
        return false;
    }
    bytes = std::move(data.value());
    return true;
}

} // namespace corvala::render
