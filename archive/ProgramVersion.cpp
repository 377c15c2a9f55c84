/*
 * Finds the version text that a player or installer carries. readProgramVersion reads the first
 * programHeadersSize bytes at an offset in a file and passes them to programSize, which tries the
 * ELF header and then the PE headers to learn where that program ends. Only that many bytes are
 * then read, and findProgramVersion searches them for the mark and the NUL-ended printable text
 * after it. Because the search stops at the program's end, a mark inside the archive data that
 * follows the program is never found.
 */
#include "archive/ProgramVersion.h"

#include "base/InputFile.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace corvala::archive {

namespace {

// The length of the ELF64 file header; every field that elfProgramSize reads lies inside it, so
// checking this length first keeps each read in bounds.
constexpr std::size_t elfHeaderSize = 64;
// Players are a few megabytes; a program claiming more is not read whole.
constexpr std::uint64_t largestProgram = 256ull << 20;

// Builds the value from the highest byte down, so bytes 0x01 0x02 at `at` give 0x0201. The caller
// must make sure at + count lies within bytes, because nothing is checked here.
std::uint64_t little(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count)
{
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) {
        value = (value << 8) | bytes[at + i];
    }
    return value;
}

} // namespace

// Worked example: a section header table at offset 0x1000 with 30 entries of 64 bytes gives 4096 +
// 1920 = 6016 bytes.
std::uint64_t elfProgramSize(std::span<const std::uint8_t> start)
{
    constexpr std::array<std::uint8_t, 6> magic{0x7F, 'E', 'L', 'F', 2 /* 64-bit */, 1 /* little-endian */};
    // The 64-byte minimum comes before the magic comparison, so the six magic bytes and the fields
    // at 0x28 to 0x3D can always be read.
    if (start.size() < elfHeaderSize || !std::equal(magic.begin(), magic.end(), start.begin())) {
        return 0;
    }
    const std::uint64_t tableOffset = little(start, 0x28, 8);
    // The entry size at 0x3A times the entry count at 0x3C; both are 16-bit, so the product stays
    // below 2^32.
    const std::uint64_t tableSize = little(start, 0x3A, 2) * little(start, 0x3C, 2);
    // A table that starts inside the file header is refused, as is one whose end would wrap past
    // 2^64.
    if (tableOffset < elfHeaderSize || tableOffset > std::numeric_limits<std::uint64_t>::max() - tableSize) {
        return 0;
    }
    return tableOffset + tableSize;
}

std::uint64_t peProgramSize(std::span<const std::uint8_t> start)
{
    // The DOS header's "MZ" and, at 0x3C, where the "PE\0\0" signature and the
    // file header follow; the section table comes after the optional header.
    constexpr std::size_t fileHeaderSize = 20;
    constexpr std::size_t sectionSize = 40;
    // Requiring 0x40 bytes makes the 4-byte signature offset at 0x3C readable.
    if (start.size() < 0x40 || start[0] != 'M' || start[1] != 'Z') {
        return 0;
    }
    const std::uint64_t pe = little(start, 0x3C, 4);
    // The pe > size test comes first, so the subtraction after it cannot wrap; together they
    // guarantee the 4 signature bytes and the 20-byte file header lie within start. Only the first
    // 4 characters of the literal, not its final NUL, are compared.
    if (pe > start.size() || start.size() - pe < 4 + fileHeaderSize ||
        !std::equal(start.begin() + static_cast<std::ptrdiff_t>(pe),
                    start.begin() + static_cast<std::ptrdiff_t>(pe) + 4, std::begin("PE\0\0"))) {
        return 0;
    }
    const std::size_t fileHeader = static_cast<std::size_t>(pe) + 4;
    const std::uint64_t sections = little(start, fileHeader + 2, 2);
    // The section table follows the 20-byte file header and the optional header, whose size is
    // read at file header + 16.
    const std::uint64_t table = fileHeader + fileHeaderSize + little(start, fileHeader + 16, 2);
    // Dividing the space left by 40 instead of multiplying the count by 40 cannot overflow, and it
    // proves that every entry read below lies within start.
    if (sections == 0 || table > start.size() || (start.size() - table) / sectionSize < sections) {
        return 0;
    }
    std::uint64_t end = 0;
    for (std::uint64_t i = 0; i < sections; ++i) {
        const std::size_t at = static_cast<std::size_t>(table + i * sectionSize);
        const std::uint64_t size = little(start, at + 16, 4);
        const std::uint64_t offset = little(start, at + 20, 4);
        // A section with no raw data adds nothing. For sections at 0x400 of 0x200 bytes and at
        // 0x600 of 0x1000 bytes, the end is 0x1600.
        end = std::max(end, size == 0 ? 0 : offset + size); // both 32-bit: no overflow
    }
    return end;
}

std::uint64_t programSize(std::span<const std::uint8_t> start)
{
    const std::uint64_t elf = elfProgramSize(start);
    // ELF is tried first; the PE headers are parsed only when the ELF check gives 0.
    return elf != 0 ? elf : peProgramSize(start);
}

std::optional<std::string> findProgramVersion(std::span<const std::uint8_t> program)
{
    // Only the first mark counts; if what follows it is not a version, no later mark is tried.
    const auto found =
        std::search(program.begin(), program.end(), programVersionMark.begin(), programVersionMark.end());
    if (found == program.end()) {
        return std::nullopt;
    }
    std::string version;
    for (auto at = found + static_cast<std::ptrdiff_t>(programVersionMark.size()); at != program.end(); ++at) {
        if (*at == 0) {
            return version.empty() ? std::nullopt : std::optional<std::string>(version);
        }
        // A space, control or non-ASCII byte ends the search with nothing. A 32-character version
        // is accepted, while a 33rd character before the NUL is refused.
        if (*at <= 0x20 || *at >= 0x7F || version.size() == programVersionMaxLength) {
            return std::nullopt;
        }
        version += static_cast<char>(*at);
    }
    return std::nullopt; // cut off before its end
}

std::optional<std::string> readProgramVersion(const std::string& path, std::uint64_t offset)
{
    base::Result<base::InputFile> opened = base::InputFile::open(path);
    if (!opened) {
        return std::nullopt;
    }
    const base::InputFile& file = opened.value();
    std::array<std::uint8_t, programHeadersSize> headers{};
    // For a file shorter than offset plus 4096 bytes the read returns fewer bytes, and only those
    // are parsed.
    const std::size_t read = file.readAt(offset, headers.data(), headers.size());
    const std::uint64_t size = programSize(std::span(headers).first(read));
    // offset is checked against the file size before the subtraction, so the subtraction cannot
    // wrap; a program reaching past the file's end is refused.
    if (size == 0 || size > largestProgram || offset > file.size() || size > file.size() - offset) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> program(static_cast<std::size_t>(size));
    // A short read means the file changed or failed, so nothing is reported.
    if (file.readAt(offset, program.data(), program.size()) != program.size()) {
        return std::nullopt;
    }
    return findProgramVersion(program);
}

} // namespace corvala::archive
