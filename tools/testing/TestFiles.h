/*
 * Writes a whole file as raw bytes, truncating anything already there, and reads one back whole; a
 * file that cannot be opened reads as an empty string.
 */
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace corvala::app::testing {

// Whole-file reads and writes for test fixtures.
inline void writeBytes(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace corvala::app::testing
