/*
 * Checks CIniFile's static number formatting and parsing, the text that setValue calls produce,
 * the line rules of readText, and the file side of writeFile and readFile. Number helpers are
 * checked against case tables. Text writing and reading are checked through getText and through
 * the lookUp helper, which parses a string and queries one key. The file tests run in a TempFolder
 * and count the entries left in it, so a temporary file left behind by writeFile makes them fail.
 */
#include "app/styles/CIniFile.h"

#include "base/TempFolder.h"
#include "tools/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>

#include <sys/stat.h>

namespace corvala::app {
namespace {

using base::TempFolder;
using testing::readBytes;
using testing::writeBytes;

// The exponent always has at least three digits, so 1e-5 gives "e-005" where printf gives "e-05".
// The float 4.1f is not exactly 4.1 as a double, but rounding to six decimals still gives
// "4.100000".
TEST(CIniFileTest, RealsAreWrittenWithSixDecimalsAndAThreeDigitExponent)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2.0, "2.000000e+000"},   {0.0, "0.000000e+000"},
        {1e-5, "1.000000e-005"},  {static_cast<double>(4.1f), "4.100000e+000"},
        {-0.5, "-5.000000e-001"}, {15.5, "1.550000e+001"},
        {1e100, "1.000000e+100"}, {1e-300, "1.000000e-300"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CIniFile::formatReal(c.value), c.text) << c.value;
    }
}

// Leading blanks, tabs and CRs are skipped, and parsing stops at the first non-digit, so "1.9"
// gives 1. A sign not directly followed by a digit gives 0. Values out of range stop at INT_MAX or
// INT_MIN instead of wrapping, which is the "without overflow" of the name.
TEST(CIniFileTest, WholeNumbersAreReadLikeAtoiWithoutOverflow)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"12", 12},
        {"  -7x", -7},
        {"+3", 3},
        {"1.9", 1},
        {"abc", 0},
        {"", 0},
        {"- 4", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"\t\r 8", 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CIniFile::parseInt(c.text), c.value) << '"' << c.text << '"';
    }
}

// Both exponent widths parse to the same value. Overflow gives plus or minus HUGE_VAL, and
// underflow gives 0, even when the mantissa is tiny or huge. A doubled sign gives 0. NaN is
// checked on its own line because it never compares equal, so it cannot sit in the EXPECT_EQ
// table.
TEST(CIniFileTest, RealsAreReadInEitherExponentWidthAndNeverUndefined)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"2.000000e+000", 2.0},
        {"2.000000e+00", 2.0},
        {"1.000000e-005", 1e-5},
        {"  -1.5", -1.5},
        {"+.5", 0.5},
        {"4.1abc", 4.1},
        {"abc", 0.0},
        {"", 0.0},
        {"--1", 0.0},
        {"+-1", 0.0},
        {"1e999", HUGE_VAL},
        {"-1e999", -HUGE_VAL},
        {"1e-999", 0.0},
        {"0.0001e-400", 0.0},
        {"12345e-5000", 0.0},
        {"inf", HUGE_VAL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CIniFile::parseReal(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::isnan(CIniFile::parseReal("nan")));
}

// A section's first setValue fixes where that section appears, and a key's first use fixes its
// place within the section. Each line ends in CR LF and each section ends with an empty line. Only
// the first '=' splits key from value, so "two=2" is written as it stands. setValueF writes the
// formatReal form.
TEST(CIniFileTest, TextKeepsSectionsAndKeysInFirstUseOrder)
{
    CIniFile ini;
    ini.setValue("B", "x", "1");
    ini.setValueI("A", "n", -3);
    ini.setValue("B", "y", "two=2");
    ini.setValueF("A", "r", 2.0);
    ini.setValue("B", "x", "again"); // keeps its place
    EXPECT_EQ(ini.getText(), "[B]\r\nx=again\r\ny=two=2\r\n\r\n"
                             "[A]\r\nn=-3\r\nr=2.000000e+000\r\n\r\n");
}

// A CR LF becomes two blanks ("two  lines") and a lone LF becomes one. Either way, a value can
// never start a line of its own, so the ScopedType-like text stays inside Name instead of becoming
// a key.
TEST(CIniFileTest, ALineEndInsideAValueIsWrittenAsABlank)
{
    CIniFile ini;
    ini.setValue("General", "Name", "two\r\nlines\nScaleType=pixel");
    EXPECT_EQ(ini.getText(), "[General]\r\nName=two  lines ScaleType=pixel\r\n\r\n");
}

// Reads text and looks one key up.
std::optional<std::string> lookUp(std::string_view text, std::string_view section, std::string_view key)
{
    CIniFile ini;
    ini.readText(text);
    std::string value;
    // nullopt is returned only when getValue reports the key absent, so an absent key stays
    // distinct from an empty value.
    return ini.getValue(section, key, value) ? std::optional<std::string>(value) : std::nullopt;
}

// Keys and section names are taken byte for byte: nothing is trimmed, case counts, and NUL bytes
// are kept. A line longer than MaxLineLength, not counting its line end, loses its own key and
// every key after it, while keys before it remain.
TEST(CIniFileTest, ReadingFollowsTheLineRules)
{
    const std::string longValue(CIniFile::MaxLineLength - 2, 'v'); // "k=" + value is the longest line
    const struct {
        const char* what;
        std::string text;
        const char* section;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"CR LF", "[S]\r\nk=v\r\n", "S", "k", "v"},
        {"LF alone", "[S]\nk=v\n", "S", "k", "v"},
        {"no final line end", "[S]\nk=v", "S", "k", "v"},
        {"split at the first =", "[S]\nk=a=b\n", "S", "k", "a=b"},
        {"nothing trimmed", "[S]\n k = v \n", "S", " k ", " v "},
        {"empty value", "[S]\nk=\n", "S", "k", ""},
        {"line without =", "[S]\nk\n", "S", "k", std::nullopt},
        {"exact case", "[S]\nKey=v\n", "S", "key", std::nullopt},
        {"exact case of sections", "[s]\nk=v\n", "S", "k", std::nullopt},
        {"brackets removed from the name", "[S[e]ct]]\nk=v\n", "Sect", "k", "v"},
        {"unnamed section first", "k=v\n[S]\n", "", "k", "v"},
        {"empty lines skipped", "\n\r\n[S]\n\nk=v\n\n", "S", "k", "v"},
        {"later value wins", "[S]\nk=1\nk=2\n", "S", "k", "2"},
        {"section continued", "[S]\na=1\n[T]\nb=2\n[S]\nk=3\n", "S", "k", "3"},
        {"longest line", "[S]\nk=" + longValue + "\r\n", "S", "k", longValue},
        {"longest line without CR", "[S]\nk=" + longValue + "\n", "S", "k", longValue},
        {"too long a line", "[S]\nk=" + longValue + "x\r\nz=1\n", "S", "k", std::nullopt},
        {"keys after it absent", "[S]\nk=" + longValue + "x\r\nz=1\n", "S", "z", std::nullopt},
        {"keys before it kept", "[S]\na=1\nk=" + longValue + "xy\n", "S", "a", "1"},
        {"too long a last line", "[S]\nk=" + longValue + "x", "S", "k", std::nullopt},
        {"NUL bytes kept", std::string("[S]\nk=a\0b\n", 10), "S", "k", std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lookUp(c.text, c.section, c.key), c.value) << c.what;
    }
}

// The file must hold exactly getText, replacing the earlier contents. Reading it back must give
// the same text. Only one folder entry may remain, so any temporary used to replace the file must
// be gone.
TEST(CIniFileTest, WriteFileStoresTheTextAtomically)
{
    TempFolder folder;
    const std::string path = folder.file("style.qst");
    writeBytes(path, "old contents");
    CIniFile ini(path);
    ini.setValue("General", "Name", "x");
    ASSERT_TRUE(ini.writeFile().ok());
    EXPECT_EQ(readBytes(path), ini.getText());

    CIniFile back(path);
    ASSERT_TRUE(back.readFile());
    EXPECT_EQ(back.getText(), ini.getText());
    // Nothing but the file itself is left in the folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

// The three paths fail for different reasons: an empty path, a folder that does not exist, and a
// path that is a directory. The error code is 0 only for the empty path. The directory must
// survive, and no temporary may remain beside it.
TEST(CIniFileTest, AFileThatCannotBeWrittenIsLeftAsItWas)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.file("taken"));
    const std::string paths[] = {"", folder.file("missing/style.qst"), folder.file("taken")};
    for (const std::string& path : paths) {
        CIniFile ini(path);
        ini.setValue("General", "Name", "x");
        const base::Result<void> written = ini.writeFile();
        ASSERT_FALSE(written.ok()) << path;
        // The reason and the path, for the window that tells the user.
        EXPECT_EQ(written.error().path, path);
        EXPECT_EQ(written.error().code == 0, path.empty()) << path;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("taken")));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1); // no temporary file left behind
}

// An absent file, a directory and a named pipe all give false.
TEST(CIniFileTest, OnlyRegularFilesAreRead)
{
    TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.file("pipe.qst").c_str(), 0600), 0);
    for (const std::string& path : {folder.file("absent.qst"), folder.path(), folder.file("pipe.qst")}) {
        CIniFile ini(path);
        EXPECT_FALSE(ini.readFile()) << path; // and returns at once for the pipe
    }
}

} // namespace
} // namespace corvala::app
