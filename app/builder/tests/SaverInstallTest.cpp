#include "app/builder/SaverInstall.h"
#include "base/TempFolder.h"
#include "base/WatcherLock.h"
#include "stub/AutostartEntry.h"
#include "stub/WatcherStart.h"
#include "stub/XScreenSaverConfig.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
        ::unsetenv("XDG_CONFIG_HOME");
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
// installing again replaces the copy and keeps one entry. A show named with
// spaces and quotes is installed under a plain file name, so that the entry's
// first word is the program, which is how XScreenSaver's settings window decides
// that a saver is installed.
TEST_F(SaverInstallTest, CopiesRegistersAndKeepsTheUsersSettings)
{
    const std::string before = "# mine\ntimeout:\t0:07:00\nprograms:\t\\\n\t\"Blank\" blank -root \\n\\\n\n";
    std::ofstream(m_home / ".xscreensaver") << before;
    const std::string show = "Tom's \"Holiday\" 2004";
    const fs::path built = write(show + ".scr", "first build");
    ::chmod(built.c_str(), 0644);
    const fs::path installed = m_savers / "Tom_s__Holiday__2004.scr";

    for (const char* content : {"first build", "second build"}) {
        std::ofstream(built, std::ios::binary) << content;
        const SaverInstallResult result =
            installScreenSaver(built.string(), show, stub::InstallRoute::Way::XScreenSaver, 300);
        ASSERT_TRUE(result.installed) << result.message;
        EXPECT_EQ(result.installedPath, installed.string());
        EXPECT_EQ(readAll(installed), content);
    }
    const std::string after = readAll(m_home / ".xscreensaver");
    EXPECT_EQ(after.rfind("# mine\ntimeout:\t0:07:00\n", 0), 0u);
    EXPECT_EQ(stub::XScreenSaverConfig::setting(after, "mode"), "one");
    const auto programs = stub::XScreenSaverConfig::programs(after);
    ASSERT_EQ(programs.size(), 2u);
    EXPECT_EQ(programs[0].name, "Tom's Holiday 2004"); // the list's name cannot hold a double quote
    EXPECT_EQ(programs[0].command, installed.string() + " -root");
    const std::string firstWord = programs[0].command.substr(0, programs[0].command.find(' '));
    EXPECT_EQ(::access(firstWord.c_str(), X_OK), 0) << firstWord;
    EXPECT_EQ(programs[1].name, "Blank");
    EXPECT_EQ(stub::XScreenSaverConfig::setting(after, "selected"), "0");
    EXPECT_EQ(readAll(m_home / ".xscreensaver.bak").substr(0, before.size()), before);
}

// Where no XScreenSaver listens, the saver is started in watch mode and at every
// login; XScreenSaver's settings stay untouched.
TEST_F(SaverInstallTest, WithoutXScreenSaverTheSaverWatchesTheSession)
{
    const fs::path built = write("Holiday.scr", "#!/bin/sh\nexit 0\n");
    const SaverInstallResult result =
        installScreenSaver(built.string(), "Holiday", stub::InstallRoute::Way::WatchMode, 600);
    ASSERT_TRUE(result.installed) << result.message;
    EXPECT_TRUE(result.watching);
    const fs::path entry = m_home / ".config" / "autostart" / "corvala-saver.desktop";
    EXPECT_EQ(readAll(entry), stub::AutostartEntry::text((m_savers / "Holiday.scr").string(), 600, "Holiday"));
    EXPECT_NE(result.message.find("Holiday after 10 minutes without use"), std::string::npos) << result.message;
    EXPECT_FALSE(fs::exists(m_home / ".xscreensaver"));
}

// Stopping removes the entry and ends the running watcher, found by its lock.
// Where the session tells no program how long it has been idle (the saver's
// own check says so), no entry is written that would start a watcher only to
// give up at every login, and the user is told how to see the show instead.
TEST_F(SaverInstallTest, WhereNothingTellsTheIdleTimeNoWatcherIsSetUp)
{
    const fs::path built = write("Holiday.scr", "#!/bin/sh\n[ \"$2\" = --check ] && exit 3\nexit 0\n");
    const SaverInstallResult result =
        installScreenSaver(built.string(), "Holiday", stub::InstallRoute::Way::WatchMode, 600);
    EXPECT_FALSE(result.installed);
    EXPECT_FALSE(result.watching);
    EXPECT_EQ(result.installedPath, (m_savers / "Holiday.scr").string());
    EXPECT_NE(result.message.find("cannot start it by itself"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find(result.installedPath + " /s"), std::string::npos) << result.message;
    EXPECT_FALSE(fs::exists(m_home / ".config" / "autostart" / "corvala-saver.desktop"));
}

TEST_F(SaverInstallTest, StoppingRemovesTheEntryAndEndsTheWatcher)
{
    ::setenv("XDG_RUNTIME_DIR", m_root.path().c_str(), 1);
    ASSERT_TRUE(stub::AutostartEntry::write("/s/Holiday.scr", 300, "Holiday"));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t watcher = ::fork();
    if (watcher == 0) {
        base::WatcherLock lock(base::WatcherLock::defaultPath());
        const char taken = lock.takeOver() ? 'y' : 'n';
        (void)!::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');

    EXPECT_EQ(stopScreenSavers(), "Corvala screen savers are no longer shown. Installing one again shows it again.");
    int status = 0;
    ASSERT_EQ(::waitpid(watcher, &status, 0), watcher);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_FALSE(fs::exists(stub::AutostartEntry::path()));
    // Nothing left to stop is no failure.
    EXPECT_EQ(stopScreenSavers(), "Corvala screen savers are no longer shown. Installing one again shows it again.");
    ::close(ready[0]);
    ::close(ready[1]);
    ::unsetenv("XDG_RUNTIME_DIR");
}

// Watchers started by the fake watcher program, which logs its arguments.
class WatcherReplaceTest : public SaverInstallTest {
protected:
    void SetUp() override
    {
        SaverInstallTest::SetUp();
        ::setenv("XDG_RUNTIME_DIR", m_root.path().c_str(), 1);
        ::setenv("FAKE_WATCHER_LOG", m_log.c_str(), 1);
        fs::create_directories(m_savers);
        fs::copy_file(FAKE_WATCHER_PATH, m_saver);
    }
    void TearDown() override
    {
        stopScreenSavers();
        ::unsetenv("FAKE_WATCHER_LOG");
        ::unsetenv("XDG_RUNTIME_DIR");
    }

    // The arguments of every watcher started so far, in order.
    std::vector<std::string> lines()
    {
        std::vector<std::string> found;
        std::istringstream in(readAll(m_log));
        for (std::string line; std::getline(in, line);) {
            found.push_back(line.substr(line.find(' ') + 1));
        }
        return found;
    }
    bool waitForLines(std::size_t count)
    {
        for (int i = 0; i < 200 && lines().size() < count; ++i) {
            ::usleep(50000);
        }
        return lines().size() >= count;
    }

    fs::path m_log = fs::path(m_root.path()) / "watchers.txt";
    fs::path m_saver = m_savers / "Holiday.scr";
};

// A new delay reaches the running watcher at once: a watcher of the same saver
// with the new delay and the options it had replaces it, and the autostart
// entry carries both too.
TEST_F(WatcherReplaceTest, AChangedDelayRestartsTheWatcherWithItsOptions)
{
    ASSERT_TRUE(stub::WatcherStart::start(m_saver.string(), 300, {"--output", "HDMI-A-1"}));
    ASSERT_TRUE(waitForLines(1));

    const std::string said = changeIdleDelay(60);
    EXPECT_NE(said.find("Holiday after 1 minute"), std::string::npos) << said;
    ASSERT_TRUE(waitForLines(2)) << readAll(m_log);
    EXPECT_EQ(lines(), (std::vector<std::string>{"--watch --idle 300 --output HDMI-A-1",
                                                 "--watch --idle 60 --output HDMI-A-1"}));
    EXPECT_EQ(readAll(stub::AutostartEntry::path()),
              stub::AutostartEntry::text(m_saver.string(), 60, "Holiday", {"--output", "HDMI-A-1"}));
    EXPECT_EQ(base::WatcherLock::holderProgram(base::WatcherLock::defaultPath()), m_saver.string());

    stopScreenSavers();
    EXPECT_EQ(base::WatcherLock::holderProgram(base::WatcherLock::defaultPath()), "");
}

// With no watcher running, the autostart entry still takes the new delay (its
// own options kept) and a watcher is started from it: the user chose to be
// watched. Without an entry nothing is written and nothing started.
TEST_F(WatcherReplaceTest, AChangedDelayWithoutAWatcherReachesTheEntryAndStartsOne)
{
    EXPECT_EQ(changeIdleDelay(60), "");
    EXPECT_FALSE(fs::exists(stub::AutostartEntry::path()));
    EXPECT_TRUE(lines().empty());

    ASSERT_TRUE(stub::AutostartEntry::write(m_saver.string(), 300, "Holiday", {"--output", "DP-2"}));
    const std::string said = changeIdleDelay(120);
    EXPECT_NE(said.find("Holiday after 2 minutes"), std::string::npos) << said;
    EXPECT_EQ(readAll(stub::AutostartEntry::path()),
              stub::AutostartEntry::text(m_saver.string(), 120, "Holiday", {"--output", "DP-2"}));
    ASSERT_TRUE(waitForLines(1)) << readAll(m_log);
    EXPECT_EQ(lines(), std::vector<std::string>{"--watch --idle 120 --output DP-2"});
    // Rewritten under a temporary name and renamed: nothing else is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(stub::AutostartEntry::path()).parent_path()),
                            fs::directory_iterator()),
              1);
}

// Installing another show replaces the watcher, which keeps the options the one
// before had, at the new show's delay.
TEST_F(WatcherReplaceTest, ANewShowsWatcherKeepsTheOptionsOfTheOneBefore)
{
    ASSERT_TRUE(stub::WatcherStart::start(m_saver.string(), 300, {"--output", "HDMI-A-1"}));
    ASSERT_TRUE(waitForLines(1));
    const fs::path built = fs::path(m_root.path()) / "Beach.scr";
    fs::copy_file(FAKE_WATCHER_PATH, built);
    const SaverInstallResult result =
        installScreenSaver(built.string(), "Beach", stub::InstallRoute::Way::WatchMode, 600);
    ASSERT_TRUE(result.installed) << result.message;
    ASSERT_TRUE(waitForLines(2)) << readAll(m_log);
    EXPECT_EQ(lines().back(), "--watch --idle 600 --output HDMI-A-1");
    EXPECT_EQ(readAll(stub::AutostartEntry::path()),
              stub::AutostartEntry::text((m_savers / "Beach.scr").string(), 600, "Beach", {"--output", "HDMI-A-1"}));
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
        const SaverInstallResult result =
            installScreenSaver(c.source, "Show", stub::InstallRoute::Way::XScreenSaver, 300);
        EXPECT_FALSE(result.installed) << c.what;
        EXPECT_EQ(result.message.rfind(c.message, 0), 0u) << c.what << ": " << result.message;
        EXPECT_FALSE(fs::exists(m_home / ".xscreensaver")) << c.what;
    }
}

} // namespace
} // namespace corvala::app
