#include "base/Utf8Characters.h"

#include <gtest/gtest.h>

namespace corvala::base {
namespace {

TEST(Utf8CharactersTest, CharactersOfEachLengthAndStrayBytesStandingForThemselves)
{
    const struct {
        std::string in;
        std::vector<std::uint32_t> out;
    } cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xc3\xa9", {0xE9}},                               // é
        {"\xe2\x80\x93", {0x2013}},                         // en dash
        {"\xf0\x9f\x93\xb7", {0x1F4F7}},                    // camera
        {"\xe9t\xe9", {0xE9, 't', 0xE9}},                   // Latin-1 bytes, not UTF-8
        {"cut \xe6\x9d", {'c', 'u', 't', ' ', 0xE6, 0x9D}}, // a sequence cut short
        {"\x80", {0x80}},                                   // a continuation byte alone
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8Characters(c.in), c.out) << c.in;
    }
}

} // namespace
} // namespace corvala::base
