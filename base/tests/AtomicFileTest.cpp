#include "base/AtomicFile.h"

#include "base/TempFolder.h"
#include "tools/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace corvala::base {
namespace {

using app::testing::readBytes;
using app::testing::writeBytes;

// Nothing but the destination may be left in the folder, whatever happened.
std::size_t entriesIn(const std::string& folder)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++n;
    }
    return n;
}

TEST(AtomicFileTest, ACommitReplacesTheOldFileWhole)
{
    TempFolder dir;
    const std::string path = dir.file("show.cpj");
    writeBytes(path, "old contents");
    ASSERT_TRUE(AtomicFile::save(path, std::string("new"), 0644));
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(AtomicFileTest, AWriteThatIsNeverCommittedLeavesTheOldFileAsItWas)
{
    TempFolder dir;
    const std::string path = dir.file("show.cpj");
    writeBytes(path, "old contents");
    {
        AtomicFile file;
        ASSERT_TRUE(file.open(path, 0644));
        ASSERT_TRUE(file.write("half", 4));
    }
    EXPECT_EQ(readBytes(path), "old contents");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(AtomicFileTest, AFolderThatDoesNotExistFailsWithItsErrno)
{
    TempFolder dir;
    AtomicFile file;
    EXPECT_FALSE(file.open(dir.file("missing/show.cpj"), 0644));
    EXPECT_EQ(file.error(), ENOENT);
    EXPECT_FALSE(file.commit());
}

} // namespace
} // namespace corvala::base
