#pragma once

// Which Corvala made a screen saver. The player and the installer carry their
// version as text behind a mark (CORVALA_PROGRAM_VERSION_MARK followed by the
// version and a NUL), so that a screen saver file tells who made it without
// being run: the command line's archive-info and the installer report it, and a
// file of another version is described by its versions instead of refused as
// damaged. A program made before the mark existed has none.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A string literal, so that a program writes its mark as
//   CORVALA_PROGRAM_VERSION_MARK CORVALA_VERSION
#define CORVALA_PROGRAM_VERSION_MARK                                                                                   \
    "\x01"                                                                                                             \
    "corvala-program-version="

namespace corvala::archive {

inline constexpr std::string_view programVersionMark = CORVALA_PROGRAM_VERSION_MARK;
// No version is longer; a longer text after a mark is not a version.
inline constexpr std::size_t programVersionMaxLength = 32;

// The size of the program file whose first bytes these are: the end of its
// section header table, which the link editor writes last. 0 when the bytes do
// not start a 64-bit little-endian ELF file or its sizes overflow.
std::uint64_t elfProgramSize(std::span<const std::uint8_t> start);

// The same for a Windows program (PE): the end of its last section's data, read
// from the section table in its headers. 0 when the bytes do not start a PE
// file or its table does not lie within them (programHeadersSize bytes are read).
std::uint64_t peProgramSize(std::span<const std::uint8_t> start);
inline constexpr std::size_t programHeadersSize = 4096;

// The size of the Linux or Windows program these bytes start; 0 for neither.
std::uint64_t programSize(std::span<const std::uint8_t> start);

// The version behind the first mark in a program's bytes: printable characters
// up to the NUL. Nothing when there is no mark or what follows it is no version.
std::optional<std::string> findProgramVersion(std::span<const std::uint8_t> program);

// The version of the program that starts at offset in the file (a screen saver's
// player at 0, an installer's player at the stub's size). Nothing when no program
// starts there or it carries no mark.
std::optional<std::string> readProgramVersion(const std::string& path, std::uint64_t offset);

} // namespace corvala::archive
