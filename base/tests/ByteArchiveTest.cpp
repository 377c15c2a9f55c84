#include "base/ByteArchive.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvala::base {
namespace {

// An empty file read into an empty vector gives no buffer on either side; an
// empty read of it must still succeed (the sanitizer build checks that memcpy
// is never handed the missing buffers), and the first byte too many fails.
TEST(ByteArchiveTest, AnEmptyReadNeedsNoBufferAndOneByteTooManyFails)
{
    const std::vector<std::uint8_t> bytes;
    ByteArchive ar(bytes.data(), bytes.size());
    std::vector<std::uint8_t> into;
    EXPECT_TRUE(ar.readBytes(into.data(), 0));
    EXPECT_FALSE(ar.failed());
    std::uint8_t byte = 7;
    EXPECT_FALSE(ar.readBytes(&byte, 1));
    EXPECT_TRUE(ar.failed());
    EXPECT_EQ(byte, 7);
    EXPECT_FALSE(ar.readBytes(into.data(), 0)); // failed stays failed
}

} // namespace
} // namespace corvala::base
