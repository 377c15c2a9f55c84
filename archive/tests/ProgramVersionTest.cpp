/*
 * Checks how a version string behind programVersionMark is found in a program's bytes, and how the
 * size of an ELF or Windows program is read from its headers so that the search stops at the
 * program's end. Helpers build minimal headers byte by byte, setting only the fields the size
 * depends on. The file tests write a temporary file with bytes in front of the program and a
 * second marked tail behind it, and expect only the program's own mark to count.
 */
#include "archive/ProgramVersion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvala::archive {
namespace {

std::vector<std::uint8_t> bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Held as a std::string so the cases can build programs around it with +.
const std::string mark(programVersionMark);

struct VersionCase {
    const char* what;
    std::string program;
    std::optional<std::string> version;
};

TEST(ProgramVersionTest, FindsTheVersionBehindTheMarkOnly)
{
    // Taken together, the cases expect a version that ends at a NUL, is not empty, holds no space
    // or control byte and is at most programVersionMaxLength characters long, and that only the
    // first mark counts.
    const std::vector<VersionCase> cases{
        {"mark in the middle",
         std::string("\x7f"
                     "ELF junk") +
             mark + "0.2.1" + '\0' + "more",
         "0.2.1"},
        {"first of two marks", mark + "1.0" + '\0' + mark + "2.0" + '\0', "1.0"},
        {"no mark", "a program without a mark\0", std::nullopt},
        {"mark cut off by the end", mark + "0.2", std::nullopt},
        {"empty version", mark + '\0', std::nullopt},
        {"space in it", mark + "0.2 beta" + '\0', std::nullopt},
        {"control byte in it", mark + "0.\x1b" + '\0', std::nullopt},
        {"longest version", mark + std::string(programVersionMaxLength, '9') + '\0',
         std::string(programVersionMaxLength, '9')},
        {"longer than a version", mark + std::string(programVersionMaxLength + 1, '9') + '\0', std::nullopt},
        {"mark alone at the end", mark, std::nullopt},
    };
    for (const VersionCase& c : cases) {
        // The case's name is printed with a failure, since the loop gives no other way to tell the
        // cases apart.
        EXPECT_EQ(findProgramVersion(bytes(c.program)), c.version) << c.what;
    }
}

// A 64-byte ELF header with the section header table at offset, count entries of 64 bytes.
std::array<std::uint8_t, 64> elfHeader(std::uint64_t offset, std::uint16_t count)
{
    // Magic, then class 2 (64-bit), data 1 (little-endian) and version 1; every other byte stays
    // zero.
    std::array<std::uint8_t, 64> header{0x7F, 'E', 'L', 'F', 2, 1, 1};
    for (int i = 0; i < 8; ++i) {
        // The section header table's offset is eight little-endian bytes at 0x28.
        header[0x28 + i] = static_cast<std::uint8_t>(offset >> (8 * i));
    }
    // Each section header entry is 64 bytes, stated at 0x3A.
    header[0x3A] = 64;
    // The entry count is two little-endian bytes at 0x3C.
    header[0x3C] = static_cast<std::uint8_t>(count);
    header[0x3D] = static_cast<std::uint8_t>(count >> 8);
    return header;
}

TEST(ProgramVersionTest, ProgramSizeIsTheEndOfTheSectionTable)
{
    // Offset plus count times entry size: 1000 + 3 * 64 = 1192.
    EXPECT_EQ(elfProgramSize(elfHeader(1000, 3)), 1000u + 3 * 64);
    auto thirtyTwoBit = elfHeader(1000, 3);
    // Class 1 marks a 32-bit program, which is not sized.
    thirtyTwoBit[4] = 1;
    EXPECT_EQ(elfProgramSize(thirtyTwoBit), 0u);
    auto bigEndian = elfHeader(1000, 3);
    // Data 2 marks big-endian, which is not sized either.
    bigEndian[5] = 2;
    EXPECT_EQ(elfProgramSize(bigEndian), 0u);
    // The offset plus 192 bytes of table passes 2^64; the expected 0 shows no wrapped sum is
    // returned.
    EXPECT_EQ(elfProgramSize(elfHeader(~0ull - 10, 3)), 0u) << "overflow";
    // Offset 10 lies inside the 64-byte header itself.
    EXPECT_EQ(elfProgramSize(elfHeader(10, 3)), 0u) << "table inside the header";
    const auto header = elfHeader(1000, 3);
    // One byte short of a whole header.
    EXPECT_EQ(elfProgramSize(std::span(header).first(63)), 0u) << "header cut short";
}

// A Windows program's headers: "MZ", the PE header at 0x80, an optional header
// of 0xF0 bytes and sections given as {size of raw data, pointer to raw data}.
std::vector<std::uint8_t> peHeaders(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& sections)
{
    // 0x400 zeroed bytes, so every field not set below reads as zero.
    std::vector<std::uint8_t> headers(0x400, 0);
    // Writes value as count little-endian bytes at at.
    const auto put = [&](std::size_t at, std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) {
            headers[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    };
    headers[0] = 'M';
    headers[1] = 'Z';
    // The four bytes at 0x3C give the PE header's offset.
    put(0x3C, 0x80, 4);
    // The zeroed bytes after "PE" complete the four-byte signature.
    headers[0x80] = 'P';
    headers[0x81] = 'E';
    // The file header starts 4 bytes after the PE header, at 0x84; its section count is at +2 and
    // the optional header's size at +16.
    put(0x84 + 2, sections.size(), 2);
    put(0x84 + 16, 0xF0, 2);
    // The section table follows the 20-byte file header and the optional header: 0x84 + 20 + 0xF0
    // = 0x188.
    const std::size_t table = 0x84 + 20 + 0xF0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // Section headers are 40 bytes each, with size of raw data at +16 and pointer to raw data
        // at +20.
        put(table + i * 40 + 16, sections[i].first, 4);
        put(table + i * 40 + 20, sections[i].second, 4);
    }
    return headers;
}

TEST(ProgramVersionTest, WindowsProgramSizeIsTheEndOfItsLastSectionsData)
{
    // Ends are 0x400 + 0x200 = 0x600 and 0x600 + 0x100 = 0x700; the third section has size 0, so
    // its pointer of 0x9000 is not counted.
    EXPECT_EQ(peProgramSize(peHeaders({{0x200, 0x400}, {0x100, 0x600}, {0, 0x9000}})), 0x700u)
        << "an empty section (uninitialised data) takes no room in the file";
    // programSize gives the PE answer for bytes that start with MZ: 0x400 + 0x200.
    EXPECT_EQ(programSize(peHeaders({{0x200, 0x400}})), 0x600u);

    auto noMz = peHeaders({{0x200, 0x400}});
    noMz[0] = 'X';
    auto noSignature = peHeaders({{0x200, 0x400}});
    noSignature[0x81] = 'X';
    auto farHeader = peHeaders({{0x200, 0x400}});
    // Byte 0x3F is the top byte of the PE header's offset, which becomes 0x7F000080, far past the
    // 0x400 bytes.
    farHeader[0x3F] = 0x7F;
    auto tooManySections = peHeaders({{0x200, 0x400}});
    const auto whole = peHeaders({{0x200, 0x400}});
    // The section count becomes 255, whose table would run from 0x188 to well past 0x400.
    tooManySections[0x86] = 0xFF;
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> refused = {
        {"not MZ", noMz},
        {"no PE signature", noSignature},
        {"PE header beyond the bytes", farHeader},
        {"section table beyond the bytes", tooManySections},
        {"no sections", peHeaders({})},
        {"cut short", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 0x90)},
    };
    for (const auto& [what, headers] : refused) {
        EXPECT_EQ(peProgramSize(headers), 0u) << what;
    }
}

TEST(ProgramVersionTest, ReadsTheProgramAtAnOffsetOfAFile)
{
    // An installer-like file: 100 bytes in front, then a program that carries
    // the mark, then an archive-like tail that carries another mark.
    std::string program(300, 'p');
    // A table of one entry at 236 ends at 236 + 64 = 300, exactly the program's length.
    const auto header = elfHeader(236, 1);
    program.replace(0, header.size(), reinterpret_cast<const char*>(header.data()), header.size());
    // mark.size() + 4 covers the mark, "3.1" and its NUL.
    program.replace(100, mark.size() + 4, mark + "3.1" + '\0');
    const std::string file = std::string(100, 's') + program + mark + "9.9" + '\0';
    const auto path = std::filesystem::path(testing::TempDir()) / "program-version.bin";
    std::ofstream(path, std::ios::binary) << file;

    // From offset 100 the program spans 300 bytes, so the tail's "9.9" behind it is not searched.
    EXPECT_EQ(readProgramVersion(path.string(), 100), "3.1");
    // The file begins with 's' bytes, not an ELF header, and no version is expected there.
    EXPECT_EQ(readProgramVersion(path.string(), 0), std::nullopt) << "no program starts there";
    EXPECT_EQ(readProgramVersion(path.string(), 5000), std::nullopt) << "past the end";
    EXPECT_EQ(readProgramVersion((path.string() + ".gone"), 0), std::nullopt);

    // A program whose stated size reaches past the file's end is not read.
    std::filesystem::resize_file(path, 100 + 200);
    EXPECT_EQ(readProgramVersion(path.string(), 100), std::nullopt);
    std::filesystem::remove(path);
}

TEST(ProgramVersionTest, ReadsAWindowsProgramsVersionButNotTheArchiveBehindIt)
{
    // One section of 0x200 bytes at 0x400 gives a program size of 0x600.
    std::vector<std::uint8_t> program = peHeaders({{0x200, 0x400}});
    program.resize(0x600, 'p');
    const std::string carried = mark + "4.2" + '\0';
    // The carried mark lies at 0x450, inside the section's data.
    std::copy(carried.begin(), carried.end(), program.begin() + 0x450);
    const std::string tail = mark + "9.9" + '\0';
    program.insert(program.end(), tail.begin(), tail.end());
    const auto path = std::filesystem::path(testing::TempDir()) / "windows-program-version.bin";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(program.data()), static_cast<std::streamsize>(program.size()));

    // The tail starts at 0x600, right where the program ends, so only "4.2" is found.
    EXPECT_EQ(readProgramVersion(path.string(), 0), "4.2");
    // The section data still reaches 0x600 after the file is cut to 0x500 bytes.
    std::filesystem::resize_file(path, 0x500);
    EXPECT_EQ(readProgramVersion(path.string(), 0), std::nullopt) << "sections past the file's end";
    std::filesystem::remove(path);
}

} // namespace
} // namespace corvala::archive
