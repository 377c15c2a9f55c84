#include "archive/ProgramVersion.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace corvala::archive {
namespace {

std::vector<std::uint8_t> bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

const std::string mark(programVersionMark);

struct VersionCase {
    const char* what;
    std::string program;
    std::optional<std::string> version;
};

TEST(ProgramVersionTest, FindsTheVersionBehindTheMarkOnly)
{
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
        EXPECT_EQ(findProgramVersion(bytes(c.program)), c.version) << c.what;
    }
}

// A 64-byte ELF header with the section header table at offset, count entries of 64 bytes.
std::array<std::uint8_t, 64> elfHeader(std::uint64_t offset, std::uint16_t count)
{
    std::array<std::uint8_t, 64> header{0x7F, 'E', 'L', 'F', 2, 1, 1};
    for (int i = 0; i < 8; ++i) {
        header[0x28 + i] = static_cast<std::uint8_t>(offset >> (8 * i));
    }
    header[0x3A] = 64;
    header[0x3C] = static_cast<std::uint8_t>(count);
    header[0x3D] = static_cast<std::uint8_t>(count >> 8);
    return header;
}

TEST(ProgramVersionTest, ProgramSizeIsTheEndOfTheSectionTable)
{
    EXPECT_EQ(elfProgramSize(elfHeader(1000, 3)), 1000u + 3 * 64);
    auto thirtyTwoBit = elfHeader(1000, 3);
    thirtyTwoBit[4] = 1;
    EXPECT_EQ(elfProgramSize(thirtyTwoBit), 0u);
    auto bigEndian = elfHeader(1000, 3);
    bigEndian[5] = 2;
    EXPECT_EQ(elfProgramSize(bigEndian), 0u);
    EXPECT_EQ(elfProgramSize(elfHeader(~0ull - 10, 3)), 0u) << "overflow";
    EXPECT_EQ(elfProgramSize(elfHeader(10, 3)), 0u) << "table inside the header";
    const auto header = elfHeader(1000, 3);
    EXPECT_EQ(elfProgramSize(std::span(header).first(63)), 0u) << "header cut short";
}

TEST(ProgramVersionTest, ReadsTheProgramAtAnOffsetOfAFile)
{
    // An installer-like file: 100 bytes in front, then a program that carries
    // the mark, then an archive-like tail that carries another mark.
    std::string program(300, 'p');
    const auto header = elfHeader(236, 1);
    program.replace(0, header.size(), reinterpret_cast<const char*>(header.data()), header.size());
    program.replace(100, mark.size() + 4, mark + "3.1" + '\0');
    const std::string file = std::string(100, 's') + program + mark + "9.9" + '\0';
    const auto path = std::filesystem::path(testing::TempDir()) / "program-version.bin";
    std::ofstream(path, std::ios::binary) << file;

    EXPECT_EQ(readProgramVersion(path.string(), 100), "3.1");
    EXPECT_EQ(readProgramVersion(path.string(), 0), std::nullopt) << "no program starts there";
    EXPECT_EQ(readProgramVersion(path.string(), 5000), std::nullopt) << "past the end";
    EXPECT_EQ(readProgramVersion((path.string() + ".gone"), 0), std::nullopt);

    // A program whose stated size reaches past the file's end is not read.
    std::filesystem::resize_file(path, 100 + 200);
    EXPECT_EQ(readProgramVersion(path.string(), 100), std::nullopt);
    std::filesystem::remove(path);
}

} // namespace
} // namespace corvala::archive
