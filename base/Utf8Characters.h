#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace corvala::base {

// The characters of UTF-8 text, for drawing it glyph by glyph. A byte that
// starts no valid character stands for itself, so nothing is lost from text
// that is not UTF-8 (a Latin-1 file name shows as Latin-1).
std::vector<std::uint32_t> utf8Characters(std::string_view text);

} // namespace corvala::base
