#include "stub/SaverFileName.h"

#include <gtest/gtest.h>

namespace corvala::stub {
namespace {

// The name a saver gets in a Windows folder: a plain word as on Linux, never a
// device, and always text Windows can hold.
TEST(SaverFileNameTest, WindowsNamesAreFilesOfTheirOwn)
{
    struct Case {
        const char* show;
        const char* file;
    };
    const Case cases[] = {
        {"Holiday 2004", "Holiday_2004.scr"},
        {"..\\..\\Windows\\evil", "_._.._Windows_evil.scr"},
        {"C:evil", "C_evil.scr"},
        {"CON", "_CON.scr"},
        {"con", "_con.scr"},
        {"Nul.backup", "_Nul.backup.scr"},
        {"aux", "_aux.scr"},
        {"PRN", "_PRN.scr"},
        {"COM1", "_COM1.scr"},
        {"lpt9", "_lpt9.scr"},
        {"COM\xC2\xB9", "_COM\xC2\xB9.scr"},
        // Only the whole part before the first dot names a device.
        {"CONSOLE", "CONSOLE.scr"},
        {"COM10", "COM10.scr"},
        {"my.CON", "my.CON.scr"},
        // Letters of any script stay; bytes that are not UTF-8 do not.
        {"F\xC3\xA9rias", "F\xC3\xA9rias.scr"},
        {"F\xE9rias", "F_rias.scr"},
        {"cut \xE2\x82", "cut___.scr"},
        {"overlong \xC0\xAF", "overlong___.scr"},
        {"surrogate \xED\xA0\x80", "surrogate____.scr"},
        {"", "_.scr"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaverFileName::forWindows(c.show), c.file) << c.show;
    }
}

} // namespace
} // namespace corvala::stub
