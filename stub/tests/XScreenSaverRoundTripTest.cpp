// The programs entry the installer writes, read back by the real XScreenSaver:
// a saver whose path holds spaces, quotes and backslashes ("\n" among them) must
// be the program XScreenSaver starts. The "saver" is a shell script that writes
// the path it was started under and waits.

#include "stub/XScreenSaverConfig.h"
#include "tools/testing/XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace corvala::stub {
namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string, so the final check fails cleanly when the saver never
// started.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts a program with the environment given; as root it runs as nobody, since
// XScreenSaver starts no saver for root.
pid_t start(std::vector<std::string> args, const std::vector<std::string>& environment)
{
    // setpriv runs the program as user and group 65534 with no extra groups.
    if (::geteuid() == 0) {
        args.insert(args.begin(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    // The child builds argv and envp from its own copies, so data() gives the writable char
    // pointers that execve takes.
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> env = environment;
        std::vector<char*> envp;
        for (std::string& entry : env) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        // The child's output and error messages go to /dev/null; 127 is the exit code if execve
        // fails.
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    // In the parent this is the child's pid, or -1 if fork failed.
    return pid;
}

int finish(pid_t pid)
{
    int status = 0;
    // Gives the exit code only for a normal exit; a wait error or a child killed by a signal gives
    // -1.
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(XScreenSaverRoundTripTest, XScreenSaverStartsTheSaverTheEntryNames)
{
    if (!testing::onPath("xscreensaver") || !testing::onPath("xscreensaver-command")) {
        GTEST_SKIP() << "xscreensaver is not installed (package xscreensaver)";
    }
    if (::geteuid() == 0 && !fs::exists("/usr/bin/setpriv")) {
        GTEST_SKIP() << "running as root without setpriv to drop to another user";
    }
    const testing::XvfbServer server;
    ASSERT_FALSE(server.name().empty());
    // mkdtemp replaces the XXXXXX in place with a name that is not taken and creates the folder.
    std::string pattern = (fs::temp_directory_path() / "xss-round-trip-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path home = dir / "home";
    // A folder name with a space, a backslash before n, double quotes and an apostrophe.
    const fs::path folder = dir / "my savers\\new \"best\" it's";
    fs::create_directories(home);
    fs::create_directories(folder);
    const fs::path saver = folder / "Holiday.scr";
    const fs::path started = dir / "started";
    // The script writes $0, the path it was started under, to started, then sleeps so that it
    // stays the running saver.
    std::ofstream(saver) << "#!/bin/sh\nprintf '%s' \"$0\" > '" << started.string() << "'\nexec sleep 60\n";
    // Locking, the splash screen and fading are off, so that activating starts the saver at once.
    std::ofstream(home / ".xscreensaver") << "timeout:\t0:30:00\nlock:\tFalse\nsplash:\tFalse\nfade:\tFalse\n";
    ASSERT_TRUE(XScreenSaverConfig::makeCurrentInFile((home / ".xscreensaver").string(), "Holiday", saver.string()));
    // Opens up every permission so that the unprivileged user can read the settings and run the
    // script when the test runs as root.
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        fs::permissions(entry.path(), fs::perms::all);
    }
    fs::permissions(dir, fs::perms::all);

    const std::vector<std::string> environment = {"DISPLAY=" + server.name(), "HOME=" + home.string(),
                                                  "PATH=/usr/bin:/bin"};
    // The daemon sees only the display, the test home and a small PATH, so it reads the settings
    // file that was just written.
    const pid_t daemon = start({"/usr/bin/xscreensaver", "-no-splash"}, environment);
    std::this_thread::sleep_for(std::chrono::seconds(2)); // the daemon takes the screen
    bool activated = false;
    // Retries up to ten times, one second apart, while the daemon may not yet be ready to take
    // commands.
    for (int attempt = 0; attempt < 10 && !activated; ++attempt) {
        activated = finish(start({"/usr/bin/xscreensaver-command", "-activate"}, environment)) == 0;
        if (!activated) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    EXPECT_TRUE(activated);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits up to 20 seconds for the script to write its start path.
    while (activated && !fs::exists(started) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(readAll(started), saver.string());
    // Asks the daemon to exit, then sends SIGTERM as well, and reaps it.
    finish(start({"/usr/bin/xscreensaver-command", "-exit"}, environment));
    ::kill(daemon, SIGTERM);
    finish(daemon);
    std::error_code ec;
    // The error_code overload does not throw, so a failed cleanup cannot fail the test.
    fs::remove_all(dir, ec);
}

} // namespace
} // namespace corvala::stub
