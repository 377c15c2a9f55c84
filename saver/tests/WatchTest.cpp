// Watch mode on a private Xvfb server, the real player program in its own
// process: the show starts once the X server has seen no input for the delay and
// ends on the user's input; where XScreenSaver runs, watch mode leaves the
// screen to it; a new watcher replaces the one before.

// GoogleTest before Xlib: the X headers define macros (None, Bool) that clash with it.
#include <gtest/gtest.h>

#include "base/TempFolder.h"
#include "engine/render/X11Connection.h"
#include "saver/tests/CompositorFixture.h"
#include "saver/tests/ShowFileWriter.h"
#include "saver/tests/WindowPixels.h"
#include "tools/testing/PlayerProcess.h"
#include "tools/testing/XvfbServer.h"

#include <X11/extensions/XTest.h>

#include <filesystem>
#include <fstream>

namespace corvala::saver {
namespace {

namespace fs = std::filesystem;
using namespace saver::testing;

constexpr int startTimeoutMs = 30000; // generous: a loaded CI machine with a software renderer
constexpr int exitTimeoutMs = 15000;

bool showsAPicture(const std::vector<Rgb>& pixels)
{
    return share(pixels, [](const Rgb& p) { return near(p, 210, 40, 40, 30); }) > 0.05;
}

class WatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!corvala::testing::onPath("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed: the watch tests need it (package xvfb)";
        }
        m_server = std::make_unique<corvala::testing::XvfbServer>("800x600x24");
        ASSERT_FALSE(m_server->name().empty()) << "Xvfb did not start";
        m_display = render::openX11Display(m_server->name().c_str());
        ASSERT_NE(m_display, nullptr);
        fs::create_directories(m_temp.file("tmp"));
        fs::create_directories(m_temp.file("run"));
        TestShow show;
        show.pictures = {{210, 40, 40}};
        m_saver = m_temp.file("Holiday.scr");
        ASSERT_TRUE(writeShowFile(m_saver, readFile(SOMNARA_PATH), show));
    }
    void TearDown() override
    {
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
    }

    std::unique_ptr<PlayerProcess> watch(const std::vector<std::string>& args, const std::string& log,
                                         const std::vector<std::string>& moreEnv = {})
    {
        std::vector<std::string> env{"DISPLAY=" + m_server->name(),           "TMPDIR=" + m_temp.file("tmp"),
                                     "XDG_RUNTIME_DIR=" + m_temp.file("run"), "WAYLAND_DISPLAY=",
                                     "CORVALA_AUDIO_SINK=fakesink",           "XSCREENSAVER_WINDOW="};
        env.insert(env.end(), moreEnv.begin(), moreEnv.end());
        return std::make_unique<PlayerProcess>(m_saver, args, env, m_temp.file(log));
    }
    void movePointer(int x, int y)
    {
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
        XSync(m_display, False);
    }
    bool showing() { return showsAPicture(grabWindow(m_display, DefaultRootWindow(m_display))); }

    std::unique_ptr<corvala::testing::XvfbServer> m_server;
    Display* m_display = nullptr;
    base::TempFolder m_temp;
    std::string m_saver;
};

TEST_F(WatchTest, TheShowStartsAfterTheDelayWithoutInputAndEndsOnInput)
{
    // Asked first, as the installers ask, it says the X server tells the idle time.
    auto check = watch({"--watch", "--check"}, "check.txt");
    EXPECT_EQ(check->waitExit(exitTimeoutMs), 0) << check->errors();
    EXPECT_NE(check->errors().find("MIT-SCREEN-SAVER"), std::string::npos) << check->errors();

    movePointer(100, 100);
    auto watcher = watch({"--watch", "--idle", "3", "--once"}, "watch.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_FALSE(showing()) << "the show started before the delay";
    // Input during the delay starts it again.
    movePointer(300, 300);
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    EXPECT_FALSE(showing()) << "input did not restart the delay";
    EXPECT_NE(watcher->errors().find("MIT-SCREEN-SAVER"), std::string::npos) << watcher->errors();

    ASSERT_TRUE(waitForPixels(m_display, DefaultRootWindow(m_display), showsAPicture, startTimeoutMs))
        << watcher->errors();
    movePointer(20, 20);
    EXPECT_EQ(watcher->waitExit(exitTimeoutMs), 0) << watcher->errors();
}

TEST_F(WatchTest, ANewWatcherReplacesTheOneBeforeAndASignalEndsIt)
{
    auto first = watch({"--watch", "--idle", "600"}, "first.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(first->running()) << first->errors();
    auto second = watch({"--watch", "--idle", "600"}, "second.txt");
    EXPECT_EQ(first->waitExit(exitTimeoutMs), 0) << first->errors();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(second->running()) << second->errors();
    second->signal(SIGTERM);
    EXPECT_EQ(second->waitExit(exitTimeoutMs), 0) << second->errors();
}

// logind says the session is locked (its LockedHint, served here by a stand-in
// on a private bus): no show starts while it is, and a show that plays ends when
// the session locks.
TEST_F(WatchTest, NoShowWhileTheSessionIsLockedAndALockEndsTheShow)
{
    if (!corvala::testing::onPath("dbus-daemon")) {
        GTEST_SKIP() << "dbus-daemon is not installed (package dbus)";
    }
    const std::string address = "unix:path=" + m_temp.file("run/system_bus");
    PlayerProcess bus("/usr/bin/dbus-daemon", {"--session", "--nofork", "--address=" + address}, {},
                      m_temp.file("bus.txt"));
    ASSERT_TRUE(waitFor([&] { return fs::exists(m_temp.file("run/system_bus")); }, exitTimeoutMs)) << bus.errors();
    const std::vector<std::string> systemBus{"DBUS_SYSTEM_BUS_ADDRESS=" + address};
    PlayerProcess logind(FAKE_LOGIN1_PATH, {}, systemBus, m_temp.file("logind.txt"));
    ASSERT_TRUE(waitFor([&] { return logind.errors().find("ready") != std::string::npos; }, exitTimeoutMs))
        << logind.errors();
    const auto setLocked = [&](bool locked) { logind.signal(locked ? SIGUSR1 : SIGUSR2); };
    setLocked(true);

    movePointer(100, 100);
    auto watcher = watch({"--watch", "--idle", "1", "--once"}, "watch.txt", systemBus);
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    EXPECT_FALSE(showing()) << "a show started in a locked session";
    setLocked(false);
    ASSERT_TRUE(waitForPixels(m_display, DefaultRootWindow(m_display), showsAPicture, startTimeoutMs))
        << watcher->errors();
    setLocked(true);
    EXPECT_EQ(watcher->waitExit(exitTimeoutMs), 0) << watcher->errors();
    EXPECT_NE(watcher->errors().find("the session was locked"), std::string::npos) << watcher->errors();
    logind.signal(SIGTERM);
    bus.signal(SIGTERM);
}

// Where the XScreenSaver daemon runs, it starts the saver itself: watch mode
// says so and ends without touching the screen.
TEST_F(WatchTest, LeavesTheScreenToXScreenSaver)
{
    if (!corvala::testing::onPath("xscreensaver")) {
        GTEST_SKIP() << "xscreensaver is not installed (package xscreensaver)";
    }
    const bool root = ::geteuid() == 0;
    if (root && !corvala::testing::onPath("setpriv")) {
        GTEST_SKIP() << "running as root without setpriv to drop to another user";
    }
    const std::string home = m_temp.file("home");
    fs::create_directories(home);
    fs::permissions(home, fs::perms::all);
    std::ofstream(home + "/.xscreensaver") << "timeout:\t0:30:00\nlock:\tFalse\nsplash:\tFalse\n";
    fs::permissions(home + "/.xscreensaver", fs::perms::all);
    std::vector<std::string> args{"/usr/bin/xscreensaver", "-no-splash"};
    if (root) {
        args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    PlayerProcess daemon(root ? "/usr/bin/setpriv" : args[0],
                         root ? args : std::vector<std::string>(args.begin() + 1, args.end()),
                         {"DISPLAY=" + m_server->name(), "HOME=" + home}, m_temp.file("daemon.txt"));
    // The daemon answers its command once it has taken the screen.
    std::vector<std::string> ask{"/usr/bin/xscreensaver-command", "-version"};
    if (root) {
        ask.insert(ask.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    bool running = false;
    for (int i = 0; i < 30 && !running; ++i) {
        PlayerProcess command(root ? "/usr/bin/setpriv" : ask[0],
                              root ? ask : std::vector<std::string>(ask.begin() + 1, ask.end()),
                              {"DISPLAY=" + m_server->name(), "HOME=" + home}, m_temp.file("command.txt"));
        running = command.waitExit(exitTimeoutMs) == 0;
        if (!running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    }
    ASSERT_TRUE(running) << daemon.errors();

    auto watcher = watch({"--watch", "--idle", "1", "--once"}, "watch.txt");
    EXPECT_EQ(watcher->waitExit(exitTimeoutMs), 0) << watcher->errors();
    EXPECT_NE(watcher->errors().find("XScreenSaver runs on this display"), std::string::npos) << watcher->errors();
    EXPECT_FALSE(showing());
    daemon.signal(SIGTERM);
}

} // namespace
} // namespace corvala::saver
