#include "saver/MappedFile.h"
#include "base/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace corvala::saver {
namespace {

// The kilobytes of the mapping starting at start that are in the process's memory.
long residentKilobytes(const void* start)
{
    std::ifstream smaps("/proc/self/smaps");
    std::ostringstream prefix;
    prefix << std::hex << reinterpret_cast<std::uintptr_t>(start) << '-';
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        if (line.find('-') != std::string::npos && line.find(' ') > line.find('-')) {
            inside = line.rfind(prefix.str(), 0) == 0;
        } else if (inside && line.rfind("Rss:", 0) == 0) {
            return std::stol(line.substr(4));
        }
    }
    return -1;
}

TEST(MappedFileTest, ReleasedPagesLeaveMemoryAndReadTheSameBytesAgain)
{
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<std::uint8_t> bytes(page * 16 + 100);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    }
    base::TempFolder folder;
    const std::string path = folder.path() + "/archive";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    MappedFile file;
    ASSERT_TRUE(file.open(path));
    // Every page read, and each read the file's byte.
    long sum = 0;
    long expected = 0;
    for (std::size_t i = 0; i < file.size(); i += page) {
        sum += file.data()[i];
        expected += bytes[i];
    }
    EXPECT_EQ(sum, expected);
    const long before = residentKilobytes(file.data());
    ASSERT_EQ(before, static_cast<long>(17 * page / 1024)) << "every page read is resident";

    // A picture from the middle of page 3 to the middle of page 9: pages 3 to 9 go.
    file.releasePages(file.data() + 3 * page + 10, 6 * page);
    EXPECT_EQ(residentKilobytes(file.data()), static_cast<long>(10 * page / 1024));
    // The last picture ends inside the last page.
    file.releasePages(file.data() + 15 * page, page + 100);
    EXPECT_EQ(residentKilobytes(file.data()), static_cast<long>(8 * page / 1024));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.data())) << "released pages read the file again";

    // Bytes that are not the mapping's are never touched: a picture in the heap
    // would lose its contents.
    std::vector<std::uint8_t> heap(bytes);
    file.releasePages(heap.data(), heap.size());
    file.releasePages(file.data() + file.size() - 10, 11); // runs past the end
    EXPECT_TRUE(heap == bytes);
    EXPECT_EQ(residentKilobytes(file.data()), static_cast<long>(17 * page / 1024));
}

} // namespace
} // namespace corvala::saver
