#include "app/builder/SaverInstall.h"
#include "base/TempFolder.h"
#include "stub/XScreenSaverConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace corvala::app {
namespace {

namespace fs = std::filesystem;

// HOME and XDG_DATA_HOME inside a folder of the test's own.
class SaverInstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_home);
        ::setenv("HOME", m_home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_home / "data").c_str(), 1);
    }

    static std::string readAll(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path write(const std::string& name, const std::string& content)
    {
        const fs::path path = fs::path(m_root.path()) / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    base::TempFolder m_root;
    fs::path m_home = fs::path(m_root.path()) / "home";
    fs::path m_savers = m_home / "data" / "Corvala" / "savers";
};

// The user's own settings survive around the three that make the saver current;
// installing again replaces the copy and keeps one entry.
TEST_F(SaverInstallTest, CopiesRegistersAndKeepsTheUsersSettings)
{
    const std::string before = "# mine\ntimeout:\t0:07:00\nprograms:\t\\\n\t\"Blank\" blank -root \\n\\\n\n";
    std::ofstream(m_home / ".xscreensaver") << before;
    const fs::path built = write("Holiday 2004.scr", "first build");
    ::chmod(built.c_str(), 0644);

    for (const char* content : {"first build", "second build"}) {
        std::ofstream(built, std::ios::binary) << content;
        const SaverInstallResult result = installScreenSaver(built.string(), "Holiday 2004");
        ASSERT_TRUE(result.installed) << result.message;
        EXPECT_EQ(result.installedPath, (m_savers / "Holiday 2004.scr").string());
        EXPECT_EQ(readAll(m_savers / "Holiday 2004.scr"), content);
        EXPECT_TRUE((fs::status(m_savers / "Holiday 2004.scr").permissions() & fs::perms::owner_exec) !=
                    fs::perms::none);
    }
    const std::string after = readAll(m_home / ".xscreensaver");
    EXPECT_EQ(after.rfind("# mine\ntimeout:\t0:07:00\n", 0), 0u);
    EXPECT_EQ(stub::XScreenSaverConfig::setting(after, "mode"), "one");
    const auto programs = stub::XScreenSaverConfig::programs(after);
    ASSERT_EQ(programs.size(), 2u);
    EXPECT_EQ(programs[0].name, "Holiday 2004");
    EXPECT_EQ(programs[0].command, *stub::XScreenSaverConfig::saverCommand((m_savers / "Holiday 2004.scr").string()));
    EXPECT_EQ(programs[1].name, "Blank");
    EXPECT_EQ(stub::XScreenSaverConfig::setting(after, "selected"), "0");
    EXPECT_EQ(readAll(m_home / ".xscreensaver.bak").substr(0, before.size()), before);
}

TEST_F(SaverInstallTest, FailuresSayWhatAndChangeNothing)
{
    const struct {
        const char* what;
        std::string source;
        std::string dataHome;
        const char* message;
    } cases[] = {
        {"no such file", (fs::path(m_root.path()) / "gone.scr").string(), (m_home / "data").string(),
         "Unable to copy "},
        {"control character", write("a.scr", "x").string(), (m_home / "da\nta").string(), "Unable to install "},
        {"folder is a file", write("b.scr", "x").string(), write("plain", "x").string(),
         "Unable to make the screen saver folder "},
    };
    for (const auto& c : cases) {
        ::setenv("XDG_DATA_HOME", c.dataHome.c_str(), 1);
        const SaverInstallResult result = installScreenSaver(c.source, "Show");
        EXPECT_FALSE(result.installed) << c.what;
        EXPECT_EQ(result.message.rfind(c.message, 0), 0u) << c.what << ": " << result.message;
        EXPECT_FALSE(fs::exists(m_home / ".xscreensaver")) << c.what;
    }
}

} // namespace
} // namespace corvala::app
