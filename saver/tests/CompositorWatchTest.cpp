// Watch mode and the full-screen show inside real compositors run headless: sway
// (wlroots; its idle notice is org_kde_kwin_idle) and GNOME's mutter (the idle
// monitor on the session bus). sway refuses to run as root, so as root the
// compositor, its tools and the watcher run as nobody with a runtime folder of
// that user's. The show is a Wayland client of its own there.

#include "base/WatchCheck.h"
#include "saver/tests/CompositorFixture.h"

namespace corvala::saver {
namespace {

namespace fs = std::filesystem;
using namespace saver::testing;
using Clock = std::chrono::steady_clock;

class SwayWatchTest : public SwayFixture {
protected:
    void SetUp() override
    {
        for (const char* tool : {"Xwayland", "wtype"}) {
            if (!corvala::testing::onPath(tool)) {
                GTEST_SKIP() << tool << " is not installed (packages xwayland, wtype)";
            }
        }
        SwayFixture::SetUp();
    }
    std::string swayConfig() const override { return "xwayland enable\n"; }

    // Runs the watcher inside sway, so that it gets the compositor's displays.
    void startWatcher(int idleSeconds)
    {
        ASSERT_TRUE(swaymsg({"exec", m_saver + " --watch --idle " + std::to_string(idleSeconds) + " --once >" +
                                         m_temp.file("watch.txt") + " 2>&1"}))
            << log("swaymsg.txt");
    }
    // The share of the screen (or of the output named) the show's red picture
    // covers.
    double redShare(const std::string& output = {})
    {
        const std::optional<Shot> shot = grab(output);
        return shot ? shot->share([](int r, int g, int) { return r > 170 && g < 90; }) : 0;
    }
};

TEST_F(SwayWatchTest, TheShowStartsAfterTheDelayAndAMoveEndsIt)
{
    const auto started = Clock::now();
    ASSERT_NO_FATAL_FAILURE(startWatcher(2));
    ASSERT_TRUE(waitFor([&] { return log("watch.txt").find("org_kde_kwin_idle") != std::string::npos; }, 10000))
        << log("watch.txt") << log("sway.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const auto checked = Clock::now() - started;
    if (checked < std::chrono::milliseconds(1900)) {
        EXPECT_EQ(log("watch.txt").find("s: the show starts"), std::string::npos)
            << "started before the delay: " << std::chrono::duration_cast<std::chrono::milliseconds>(checked).count()
            << " ms";
    }
    ASSERT_TRUE(waitFor([&] { return log("watch.txt").find("s: the show starts") != std::string::npos; }, 10000))
        << log("watch.txt");
    ASSERT_TRUE(waitFor([&] { return redShare() > 0.05; }, 30000)) << log("watch.txt") << log("grim.txt");
    EXPECT_NE(log("watch.txt").find("playing on Wayland"), std::string::npos) << log("watch.txt");

    ASSERT_TRUE(swaymsg({"seat", "seat0", "cursor", "move", "100", "100"})) << log("swaymsg.txt");
    EXPECT_TRUE(waitFor([&] { return log("watch.txt").find("the show ended") != std::string::npos; }, 15000))
        << log("watch.txt");
}

// The show started full screen inside sway is a client of the compositor: it
// says so, draws its picture on the output, and a key ends it.
TEST_F(SwayWatchTest, TheFullScreenShowIsAWaylandClientThatAKeyEnds)
{
    ASSERT_TRUE(swaymsg({"exec", "CORVALA_SAVER_STATS=1 " + m_saver + " /s >" + m_temp.file("show.txt") + " 2>&1"}))
        << log("swaymsg.txt");
    ASSERT_TRUE(waitFor([&] { return redShare() > 0.05; }, 30000)) << log("show.txt") << log("grim.txt");
    EXPECT_NE(log("show.txt").find("playing on Wayland, on HEADLESS-1, 800 x 600"), std::string::npos)
        << log("show.txt");
    // A headless sway has no input devices; wtype's virtual keyboard is one, and
    // its key goes to the show, which has the focus. The pause before the key
    // lets the show take the keyboard the new device brings.
    auto wtype = launch("/usr/bin/wtype", {"-s", "500", "x"}, {"WAYLAND_DISPLAY=" + waylandDisplay()}, "wtype.txt");
    EXPECT_EQ(wtype->waitExit(10000), 0) << log("wtype.txt");
    // The stats line is printed as the show ends.
    EXPECT_TRUE(waitFor([&] { return log("show.txt").find("frames") != std::string::npos; }, 10000)) << log("show.txt");
    EXPECT_LT(redShare(), 0.01) << log("show.txt");
}

// The show's own exit rules on a real compositor: a headless sway has no input
// devices, so a virtual pointer is added and moved. Moves of 4 pixels or less
// in all (a table knocked) leave the show playing; a larger one ends it. Each
// pointer is taken away again, as a mouse unplugged, and the next one must
// still reach the show.
TEST_F(SwayWatchTest, APointerMoveBeyondTheThresholdEndsTheShowAndASmallerOneDoesNot)
{
    ASSERT_TRUE(swaymsg({"exec", "CORVALA_SAVER_STATS=1 " + m_saver + " /s >" + m_temp.file("show.txt") + " 2>&1"}))
        << log("swaymsg.txt");
    ASSERT_TRUE(waitFor([&] { return redShare() > 0.05; }, 30000)) << log("show.txt") << log("grim.txt");
    // The settling time lets the show take the seat's new pointer first.
    const auto movePointer = [&](const std::vector<std::string>& moves) {
        std::vector<std::string> args{"--settle", "500", "--pause", "200"};
        args.insert(args.end(), moves.begin(), moves.end());
        return launch(VIRTUAL_POINTER_PATH, args, {"WAYLAND_DISPLAY=" + waylandDisplay()}, "pointer.txt")
                   ->waitExit(10000) == 0;
    };
    // The first move brings the pointer onto the show; the rest is measured from there.
    ASSERT_TRUE(movePointer({"1,0", "2,1", "-1,0"})) << log("pointer.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_EQ(log("show.txt").find("stats:"), std::string::npos) << "a small move ended the show: " << log("show.txt");
    EXPECT_GT(redShare(), 0.05) << log("show.txt");

    // Moved on, in case a loaded machine let the show take the pointer late.
    ASSERT_TRUE(movePointer({"1,0", "30,20", "30,20", "30,20"})) << log("pointer.txt");
    EXPECT_TRUE(waitFor([&] { return log("show.txt").find("stats: closing") != std::string::npos; }, 10000))
        << log("show.txt");
    EXPECT_LT(redShare(), 0.01) << log("show.txt");
}

// With two outputs the show plays on the one named, and the other is black.
TEST_F(SwayWatchTest, OutputNamesTheScreenTheShowPlaysOn)
{
    ASSERT_TRUE(swaymsg({"create_output"})) << log("swaymsg.txt");
    ASSERT_TRUE(swaymsg({"exec", m_saver + " /s --output HEADLESS-2 >" + m_temp.file("show.txt") + " 2>&1"}))
        << log("swaymsg.txt");
    ASSERT_TRUE(waitFor([&] { return redShare("HEADLESS-2") > 0.05; }, 30000)) << log("show.txt") << log("grim.txt");
    EXPECT_NE(log("show.txt").find("playing on Wayland, on HEADLESS-2"), std::string::npos) << log("show.txt");
    EXPECT_LT(redShare("HEADLESS-1"), 0.01) << log("show.txt");
}

// A window that inhibits idling (sway holds the inhibitor for it) keeps the
// compositor from saying "idle", so no show starts.
TEST_F(SwayWatchTest, AnIdleInhibitorKeepsTheShowAway)
{
    // The about box is a window of the player's own, shown through Xwayland.
    ASSERT_TRUE(swaymsg({"exec", m_saver + " /c"}));
    ASSERT_TRUE(waitFor(
        [&] {
            return swaymsg({"[title=\".*\"]", "inhibit_idle", "open"});
        },
        15000))
        << log("swaymsg.txt");
    ASSERT_NO_FATAL_FAILURE(startWatcher(2));
    ASSERT_TRUE(waitFor([&] { return log("watch.txt").find("org_kde_kwin_idle") != std::string::npos; }, 10000))
        << log("watch.txt");
    std::this_thread::sleep_for(std::chrono::seconds(5));
    EXPECT_EQ(log("watch.txt").find("s: the show starts"), std::string::npos) << log("watch.txt");
}

// weston, headless with its software renderer and kiosk shell.
class WestonTest : public CompositorFixture {
protected:
    void SetUp() override
    {
        if (!corvala::testing::onPath("weston")) {
            GTEST_SKIP() << "weston is not installed (package weston)";
        }
        CompositorFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        m_weston = launch("/usr/bin/weston",
                          {"--backend=headless-backend.so", "--shell=kiosk-shell.so", "--socket=wayland-c",
                           "--width=800", "--height=600", "--idle-time=0"},
                          {}, "weston.txt");
        ASSERT_TRUE(waitFor([&] { return fs::exists(m_temp.file("run/wayland-c")); }, 20000)) << log("weston.txt");
    }
    void TearDown() override
    {
        if (m_weston) {
            m_weston->signal(SIGTERM);
            m_weston->waitExit(5000);
        }
    }

    std::unique_ptr<PlayerProcess> m_weston;
};

// The show draws on its own full-screen surface, and SIGTERM ends it as closing
// it does. weston's screenshooter never finishes on the headless output, so the
// stats line tells what was drawn: frames drawn, and the first one.
TEST_F(WestonTest, ThePlayerDrawsTheShowOnItsOwnSurface)
{
    auto show = launch(m_saver, {"/s"}, {"WAYLAND_DISPLAY=wayland-c", "CORVALA_SAVER_STATS=1"}, "show.txt");
    ASSERT_TRUE(waitFor([&] { return log("show.txt").find("playing on Wayland") != std::string::npos; }, 30000))
        << log("show.txt") << log("weston.txt");
    // The show's first picture is on screen a transition after it starts.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    show->signal(SIGTERM);
    EXPECT_EQ(show->waitExit(10000), 0) << log("show.txt");
    const std::string stats = log("show.txt");
    const std::size_t at = stats.find(" drawn (");
    ASSERT_NE(at, std::string::npos) << stats;
    // "...: 120 drawn (40.0 per second)": the number before " drawn".
    EXPECT_GT(std::stoll(stats.substr(stats.rfind(' ', at - 1) + 1)), 0) << stats;
    EXPECT_EQ(stats.find("first frame -"), std::string::npos) << stats;
}

// weston tells no client how long the session has been idle (no idle protocol,
// no session bus, no X server), so watch mode cannot start a show there: it
// says so and ends with a failure instead of waiting for ever, and asked first
// (--check, as the installers do) it says so with the status they look for.
TEST_F(WestonTest, WatchModeSaysItCannotStartAShowThere)
{
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"--watch", "--idle", "2"}, 1},
        {{"--watch", "--check"}, base::noIdleSourceStatus},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        auto watcher = launch(m_saver, c.args, {"WAYLAND_DISPLAY=wayland-c"}, "watch.txt");
        EXPECT_EQ(watcher->waitExit(15000), c.status) << log("watch.txt");
        EXPECT_NE(log("watch.txt").find("tells no program how long it has been idle"), std::string::npos)
            << log("watch.txt");
    }
}

// GNOME's compositor offers no Wayland idle protocol; its idle monitor on the
// session bus is the source. It fires, the show plays on its own surface, and a
// move of the pointer (a virtual one: the headless compositor has no devices)
// ends it.
TEST_F(CompositorFixture, MutterIdleMonitorStartsTheShowAndAMoveEndsIt)
{
    for (const char* tool : {"mutter", "dbus-run-session"}) {
        if (!corvala::testing::onPath(tool)) {
            GTEST_SKIP() << tool << " is not installed (packages mutter, dbus)";
        }
    }
    if (IsSkipped()) {
        return;
    }
    // One session bus for the compositor and the watcher; its address is left
    // for the pointer, which must reach the same compositor.
    // mutter does not always end with the bus, so the script ends it.
    const std::string script = "echo \"$DBUS_SESSION_BUS_ADDRESS\" >" + m_temp.file("bus.txt") +
                               "; mutter --headless --wayland --no-x11 --virtual-monitor 800x600 >" +
                               m_temp.file("mutter.txt") + " 2>&1 & compositor=$!; sleep 3; " +
                               "WAYLAND_DISPLAY=$(ls \"$XDG_RUNTIME_DIR\" | grep -m1 -x 'wayland-[0-9]*') " + m_saver +
                               " --watch --idle 2 --once; status=$?; kill $compositor; exit $status";
    auto session = launch("/usr/bin/dbus-run-session", {"--", "/bin/sh", "-c", script}, {}, "watch.txt");
    ASSERT_TRUE(waitFor([&] { return log("watch.txt").find("s: the show starts") != std::string::npos; }, 30000))
        << log("watch.txt") << log("mutter.txt");
    EXPECT_NE(log("watch.txt").find("org.gnome.Mutter.IdleMonitor"), std::string::npos) << log("watch.txt");
    ASSERT_TRUE(waitFor([&] { return log("watch.txt").find("playing on Wayland") != std::string::npos; }, 30000))
        << log("watch.txt") << log("mutter.txt");

    std::string bus = log("bus.txt");
    bus.erase(bus.find_last_not_of('\n') + 1);
    auto pointer = launch(MUTTER_POINTER_PATH, {"10", "8", "5"}, {"DBUS_SESSION_BUS_ADDRESS=" + bus}, "pointer.txt");
    // The watcher ends with the show (--once), and the bus with it, so the
    // pointer may lose its connection before its last moves: not a failure.
    EXPECT_TRUE(waitFor([&] { return log("watch.txt").find("the show ended") != std::string::npos; }, 15000))
        << log("watch.txt") << log("pointer.txt");
    EXPECT_EQ(session->waitExit(15000), 0) << log("watch.txt");
}

} // namespace
} // namespace corvala::saver
