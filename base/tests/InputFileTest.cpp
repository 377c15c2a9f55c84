/*
 * Tests readWholeFile and InputFile on each kind of path a user may name. Only regular files are
 * read, and every other kind fails at once with a message saying what it is, with the path kept
 * apart. Reads must respect both the size limit and the file's end.
 */
#include "base/InputFile.h"

#include "base/TempFolder.h"
#include "tools/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace corvala::base {
namespace {

// Whatever a user (or a crafted project) names in place of a file: each must
// come back at once with an error that says what it is, never block or read
// without end.
TEST(InputFileTest, OnlyRegularFilesAreReadAndEverythingElseSaysWhatItIs)
{
    TempFolder dir;
    app::testing::writeBytes(dir.file("photo.jpg"), "12345");
    app::testing::writeBytes(dir.file("empty"), "");
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    ::mkdir(dir.file("folder").c_str(), 0700);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir.file("socket");
    // sun_path is a fixed array, and copy adds no zero byte; the zeroed address supplies it.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding creates the socket entry at the path for the case below.
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    struct Case {
        std::string path;
        const char* expected; // empty: read, with the bytes below
        const char* bytes;
    };
    // /dev/zero has no end to read, so it must be refused by its kind.
    const Case cases[] = {
        {dir.file("photo.jpg"), "", "12345"},
        {dir.file("empty"), "", ""},
        {dir.file("pipe"), "is a named pipe, not a file", nullptr},
        {dir.file("folder"), "is a folder, not a file", nullptr},
        {socketPath, "is a socket, not a file", nullptr},
        {"/dev/zero", "is a device, not a file", nullptr},
        {dir.file("missing"), "cannot be read (No such file or directory)", nullptr},
        {dir.file("photo.jpg/inside"), "cannot be read (Not a directory)", nullptr},
    };
    for (const Case& c : cases) {
        const Result<std::vector<std::uint8_t>> read = readWholeFile(c.path, 1000);
        // An empty expected text marks a case that must succeed.
        if (*c.expected == '\0') {
            ASSERT_TRUE(read.ok()) << c.path << ": " << read.message();
            EXPECT_EQ(std::string(read.value().begin(), read.value().end()), c.bytes);
        } else {
            ASSERT_FALSE(read.ok()) << c.path;
            EXPECT_EQ(read.message(), c.expected);
            EXPECT_EQ(read.error().path, c.path);
        }
    }
    ::close(sock);
}

TEST(InputFileTest, ReadsStayWithinTheLimitAndTheFile)
{
    TempFolder dir;
    app::testing::writeBytes(dir.file("ten"), "0123456789");
    // The file has ten bytes: a limit of 9 refuses it, and 10 is enough.
    EXPECT_FALSE(readWholeFile(dir.file("ten"), 9).ok());
    EXPECT_TRUE(readWholeFile(dir.file("ten"), 10).ok());

    Result<InputFile> file = InputFile::open(dir.file("ten"));
    ASSERT_TRUE(file.ok());
    char buffer[16] = {};
    // From offset 6 of ten bytes only four remain, so the 16-byte buffer is filled in part.
    EXPECT_EQ(file.value().readAt(6, buffer, sizeof buffer), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(file.value().readAt(10, buffer, sizeof buffer), 0u);
    // An offset at the largest value must give 0, not wrap around to the start.
    EXPECT_EQ(file.value().readAt(~std::uint64_t{0}, buffer, sizeof buffer), 0u);
}

} // namespace
} // namespace corvala::base
