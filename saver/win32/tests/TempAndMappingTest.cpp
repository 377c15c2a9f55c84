#include "base/win32/WidePath.h"
#include "saver/MappedFile.h"
#include "saver/PrivateTempFolder.h"
#include "saver/TempFolderName.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace corvala::saver {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own, made the user's temporary folder (GetTempPath
// reads TMP first) while the test runs.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t system[MAX_PATH + 1];
        ASSERT_NE(::GetTempPathW(MAX_PATH + 1, system), 0u);
        m_root = fs::path(system) / ("corvala-win32-test-" + std::to_string(::GetCurrentProcessId()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        DWORD length = ::GetEnvironmentVariableW(L"TMP", nullptr, 0);
        if (length > 0) {
            m_previous.resize(length);
            ::GetEnvironmentVariableW(L"TMP", m_previous.data(), length);
            m_previous.resize(length - 1);
        }
        m_hadPrevious = length > 0;
        ::SetEnvironmentVariableW(L"TMP", m_root.c_str());
    }
    void TearDown() override
    {
        ::SetEnvironmentVariableW(L"TMP", m_hadPrevious ? m_previous.c_str() : nullptr);
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    // The id of a process that has ended: a copy of this program that only lists
    // its tests.
    static unsigned long endedProcessId()
    {
        wchar_t self[MAX_PATH];
        ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring line = L"\"" + std::wstring(self) + L"\" --gtest_list_tests";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                             &startup, &process) == 0) {
            return 0;
        }
        ::WaitForSingleObject(process.hProcess, INFINITE);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        return process.dwProcessId;
    }

    fs::path m_root;
    std::wstring m_previous;
    bool m_hadPrevious = false;
};

// A player ended from outside leaves its folder of sound copies; the next player
// removes it, and only it: the folders of running players and anything else in
// the temporary folder stay.
TEST_F(TempFolderTest, FoldersOfEndedPlayersGoOnTheNextStartAndTheOwnAtTheEnd)
{
    const unsigned long ended = endedProcessId();
    ASSERT_NE(ended, 0u);
    const fs::path dead = m_root / (tempFolderPrefixFor(ended) + "abc123");
    const fs::path alive = m_root / (tempFolderPrefixFor(::GetCurrentProcessId()) + "abc123");
    const fs::path other = m_root / "corvala-saver-notes";
    for (const fs::path& folder : {dead, alive, other}) {
        fs::create_directories(folder / "inside");
    }

    PrivateTempFolder folder;
    ASSERT_TRUE(folder.create());
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(alive));
    EXPECT_TRUE(fs::exists(other));
    const fs::path made(base::win32::widePath(folder.path()));
    EXPECT_EQ(made.parent_path(), m_root.lexically_normal().parent_path() / m_root.filename());
    EXPECT_EQ(tempFolderOwner(base::win32::utf8Path(made.filename().wstring())), ::GetCurrentProcessId());

    std::ofstream(made / "chan1t0.crv", std::ios::binary) << "sound";
    folder.remove();
    EXPECT_FALSE(fs::exists(made)) << "removed with what is in it";
    EXPECT_TRUE(folder.path().empty());
}

TEST(TempFolderNameTest, OnlyPlayersFoldersHaveAnOwner)
{
    const struct {
        const char* name;
        unsigned long owner;
    } cases[] = {
        {"corvala-saver-1234-abc123", 1234},
        {"corvala-saver-1234", 0}, // no suffix: not a name a player makes
        {"corvala-saver--abc123", 0},
        {"corvala-saver-12x4-abc123", 0},
        {"corvala-saver-99999999999999999999999-abc", 0}, // beyond any number
        {"other-1234-abc123", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tempFolderOwner(c.name), c.owner) << c.name;
    }
    EXPECT_EQ(tempFolderOwner(tempFolderPrefixFor(77) + "x"), 77u);
}

TEST_F(TempFolderTest, MappedFileReadsTheFileAndKeepsItsBytesAfterARelease)
{
    SYSTEM_INFO system{};
    ::GetSystemInfo(&system);
    const std::size_t page = system.dwPageSize;
    std::vector<std::uint8_t> bytes(page * 16 + 100);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    }
    bytes[10] = 0x0A; // a line end and an end-of-file mark of text mode stay bytes
    bytes[11] = 0x1A;
    const fs::path path = m_root / "archive.scr";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    MappedFile file;
    ASSERT_TRUE(file.open(base::win32::utf8Path(path.wstring())));
    ASSERT_EQ(file.size(), bytes.size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.data()));

    file.releasePages(file.data() + 3 * page + 10, 6 * page);
    file.releasePages(file.data() + 15 * page, page + 100);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.data())) << "released pages read the file again";
    // Bytes that are not the mapping's are never touched.
    std::vector<std::uint8_t> heap(bytes);
    file.releasePages(heap.data(), heap.size());
    file.releasePages(file.data() + file.size() - 10, 11); // runs past the end
    EXPECT_TRUE(heap == bytes);

    file.close();
    EXPECT_EQ(file.data(), nullptr);
    for (const fs::path& refused : {m_root / "missing", m_root}) {
        EXPECT_FALSE(file.open(base::win32::utf8Path(refused.wstring()))) << refused;
    }
    std::ofstream(m_root / "empty", std::ios::binary).flush();
    EXPECT_FALSE(file.open(base::win32::utf8Path((m_root / "empty").wstring()))) << "nothing to map";
}

} // namespace
} // namespace corvala::saver
