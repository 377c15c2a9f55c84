#include "base/PrintableText.h"

#include <gtest/gtest.h>

namespace corvala::base {
namespace {

TEST(PrintableTextTest, ControlsAndBrokenUtf8AreEscapedAndEverythingElseStays)
{
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"Holiday [2019].jpg", "Holiday [2019].jpg"},
        {"Crème brûlée – 東京.jpg", "Crème brûlée – 東京.jpg"},
        {"\x1b]0;owned\x07.jpg", "\\x1b]0;owned\\x07.jpg"}, // retitles a terminal
        {"a\x1b[2Jb", "a\\x1b[2Jb"},                        // clears it
        {"line\nbreak\ttab\r", "line\\x0abreak\\x09tab\\x0d"},
        {std::string("nul\0in", 6), "nul\\x00in"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xc2\x9b"
         "31m",
         "c1 \\xc2\\x9b31m"}, // CSI as a character
        {"raw \x9b"
         "31m",
         "raw \\x9b31m"},                              // CSI as a lone byte
        {"cut \xe6\x9d", "cut \\xe6\\x9d"},            // a sequence cut short
        {"long \xc0\xaf", "long \\xc0\\xaf"},          // an overlong '/'
        {"half \xed\xa0\x80", "half \\xed\\xa0\\x80"}, // a surrogate
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printableText(c.in), c.out) << c.out;
    }
}

} // namespace
} // namespace corvala::base
