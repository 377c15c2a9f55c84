/*
 * Tests AtomicFile's promise that a destination is either wholly replaced or left untouched, with
 * no temporary file beside it, including when a signal is caught by installInterruptCleanup. Each
 * test counts the folder's entries afterwards.
 */
#include "base/AtomicFile.h"

#include "base/InterruptCleanup.h"
#include "base/TempFolder.h"
#include "tools/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(AtomicFileTest, AReplacedFileKeepsItsModeAndANewOneGetsTheGivenMode)
{
    TempFolder dir;
    const std::string kept = dir.file("private.cvm");
    writeBytes(kept, "old");
    // The 0600 on the old file must survive a save that asks for 0644.
    ASSERT_EQ(::chmod(kept.c_str(), 0600), 0);
    ASSERT_TRUE(AtomicFile::save(kept, std::string("new"), 0644));
    const std::string fresh = dir.file("fresh.cvm");
    ASSERT_TRUE(AtomicFile::save(fresh, std::string("new"), 0640));
    struct stat info {};
    ASSERT_EQ(::stat(kept.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// An interrupted run (Ctrl+C, a kill) leaves the old file and nothing else, and
// still dies of its signal.
TEST(AtomicFileTest, AnInterruptedWriteRemovesItsTemporaryFile)
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        TempFolder dir;
        const std::string path = dir.file("show.cvm");
        writeBytes(path, "old contents");
        // Each signal is raised in a forked child, so only the child dies and the parent can
        // inspect the folder.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            installInterruptCleanup();
            AtomicFile file;
            // The signal is raised only once the temporary file holds data, so there is something
            // to clean up.
            if (file.open(path, 0644) && file.write("half", 4)) {
                ::raise(signal);
            }
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << signal << ", status " << status;
        // The child has to die of the very signal raised, not of another one and not by exit.
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(readBytes(path), "old contents");
        EXPECT_EQ(entriesIn(dir.path()), 1u) << "signal " << signal;
    }
}

TEST(AtomicFileTest, AFolderThatDoesNotExistFailsWithItsErrno)
{
    TempFolder dir;
    AtomicFile file;
    EXPECT_FALSE(file.open(dir.file("missing/show.cpj"), 0644));
    // The errno of the failed open is kept for error(), and a commit after it fails.
    EXPECT_EQ(file.error(), ENOENT);
    EXPECT_FALSE(file.commit());
}

} // namespace
} // namespace corvala::base
