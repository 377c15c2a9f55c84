#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvala::render {

// Reads a whole file; false for a missing or unreadable file and for one larger
// than maxBytes (which is then not read at all).
bool readFileBytes(const std::string& path, std::uint64_t maxBytes, std::vector<std::uint8_t>& bytes);

} // namespace corvala::render
