// Watch mode and the full-screen show inside real compositors run headless: sway
// (wlroots; its idle notice is org_kde_kwin_idle) and GNOME's mutter (the idle
// monitor on the session bus). sway refuses to run as root, so as root the
// compositor, its tools and the watcher run as nobody with a runtime folder of
// that user's. The show is a Wayland client of its own there.

#include <gtest/gtest.h>

#include "base/TempFolder.h"
#include "saver/tests/ShowFileWriter.h"
#include "tools/testing/PlayerProcess.h"
#include "tools/testing/XvfbServer.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace corvala::saver {
namespace {

namespace fs = std::filesystem;
using namespace saver::testing;
using Clock = std::chrono::steady_clock;

constexpr uid_t nobody = 65534;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits until test holds, checking every 50 ms.
bool waitFor(const std::function<bool()>& test, int timeoutMs)
{
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!test()) {
        if (Clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// A folder of its own that the user the programs run as owns.
class CompositorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = ::geteuid() == 0;
        if (m_root && !corvala::testing::onPath("setpriv")) {
            GTEST_SKIP() << "running as root without setpriv to drop to another user";
        }
        fs::permissions(m_temp.path(), fs::perms::all);
        for (const char* folder : {"run", "home"}) {
            fs::create_directories(m_temp.file(folder));
            fs::permissions(m_temp.file(folder), fs::perms::owner_all);
            if (m_root) {
                ASSERT_EQ(::chown(m_temp.file(folder).c_str(), nobody, nobody), 0);
            }
        }
        TestShow show;
        show.pictures = {{210, 40, 40}};
        m_saver = m_temp.file("Holiday.scr");
        ASSERT_TRUE(writeShowFile(m_saver, readFile(SOMNARA_PATH), show));
        fs::permissions(m_saver, fs::perms::all);
    }

    // program with args as the unprivileged user, with env added.
    std::unique_ptr<PlayerProcess> launch(const std::string& program, std::vector<std::string> args,
                                          std::vector<std::string> env, const std::string& log)
    {
        env.insert(env.end(), {"XDG_RUNTIME_DIR=" + m_temp.file("run"), "HOME=" + m_temp.file("home"),
                               "TMPDIR=" + m_temp.file("run"),
                               "DISPLAY=", "WAYLAND_DISPLAY=", "XSCREENSAVER_WINDOW=", "CORVALA_AUDIO_SINK=fakesink"});
        if (!m_root) {
            return std::make_unique<PlayerProcess>(program, args, env, m_temp.file(log));
        }
        args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", program});
        return std::make_unique<PlayerProcess>("/usr/bin/setpriv", args, env, m_temp.file(log));
    }
    std::string log(const std::string& name) const { return readAll(m_temp.file(name)); }

    bool m_root = false;
    base::TempFolder m_temp;
    std::string m_saver;
};

class SwayWatchTest : public CompositorFixture {
protected:
    void SetUp() override
    {
        for (const char* tool : {"sway", "swaymsg", "grim", "Xwayland", "wtype"}) {
            if (!corvala::testing::onPath(tool)) {
                GTEST_SKIP() << tool << " is not installed (packages sway, grim, xwayland, wtype)";
            }
        }
        CompositorFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        std::ofstream(m_temp.file("sway.conf")) << "output * resolution 800x600\nxwayland enable\n"
                                                   "seat seat0 hide_cursor 0\n";
        m_sway = launch("/usr/bin/sway", {"-c", m_temp.file("sway.conf")},
                        {"WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"}, "sway.txt");
        ASSERT_TRUE(waitFor([&] { return !ipcSocket().empty(); }, 20000)) << log("sway.txt");
    }
    void TearDown() override
    {
        if (m_sway) {
            swaymsg({"exit"});
            m_sway->waitExit(5000);
        }
    }

    std::string ipcSocket() const
    {
        for (const auto& entry : fs::directory_iterator(m_temp.file("run"))) {
            if (entry.path().filename().string().rfind("sway-ipc.", 0) == 0) {
                return entry.path().string();
            }
        }
        return {};
    }
    bool swaymsg(const std::vector<std::string>& command)
    {
        std::vector<std::string> args{"-s", ipcSocket()};
        args.insert(args.end(), command.begin(), command.end());
        return launch("/usr/bin/swaymsg", args, {}, "swaymsg.txt")->waitExit(10000) == 0;
    }
    // Runs the watcher inside sway, so that it gets the compositor's displays.
    void startWatcher(int idleSeconds)
    {
        ASSERT_TRUE(swaymsg({"exec", m_saver + " --watch --idle " + std::to_string(idleSeconds) + " --once >" +
                                         m_temp.file("watch.txt") + " 2>&1"}))
            << log("swaymsg.txt");
    }
    std::string waylandDisplay() const
    {
        std::string found = "wayland-1";
        for (const auto& entry : fs::directory_iterator(m_temp.file("run"))) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("wayland-", 0) == 0 && name.find('.') == std::string::npos) {
                found = name;
            }
        }
        return found;
    }
    // The share of the screen (or of the output named) the show's red picture
    // covers, from grim's screenshot.
    double redShare(const std::string& output = {})
    {
        const std::string shot = m_temp.file("shot.ppm");
        std::vector<std::string> args{"-t", "ppm", shot};
        if (!output.empty()) {
            args.insert(args.begin(), {"-o", output});
        }
        auto grim = launch("/usr/bin/grim", args, {"WAYLAND_DISPLAY=" + waylandDisplay()}, "grim.txt");
        if (grim->waitExit(10000) != 0) {
            return 0;
        }
        const std::string ppm = readAll(shot);
        // "P6\nW H\n255\n" then the pixels.
        std::size_t at = 0;
        for (int fields = 0; fields < 4 && at < ppm.size(); ++at) {
            if (ppm[at] == '\n' || ppm[at] == ' ') {
                ++fields;
            }
        }
        std::size_t red = 0;
        std::size_t all = 0;
        for (std::size_t i = at; i + 2 < ppm.size(); i += 3, ++all) {
            const auto r = static_cast<unsigned char>(ppm[i]);
            const auto g = static_cast<unsigned char>(ppm[i + 1]);
            red += r > 170 && g < 90 ? 1 : 0;
        }
        return all == 0 ? 0 : static_cast<double>(red) / static_cast<double>(all);
    }

    std::unique_ptr<PlayerProcess> m_sway;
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
// says so and ends with a failure instead of waiting for ever.
TEST_F(WestonTest, WatchModeSaysItCannotStartAShowThere)
{
    auto watcher = launch(m_saver, {"--watch", "--idle", "2"}, {"WAYLAND_DISPLAY=wayland-c"}, "watch.txt");
    const auto status = watcher->waitExit(15000);
    ASSERT_TRUE(status.has_value()) << log("watch.txt");
    EXPECT_NE(*status, 0) << log("watch.txt");
    EXPECT_NE(log("watch.txt").find("tells no program how long it has been idle"), std::string::npos)
        << log("watch.txt");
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
    const std::string script = "echo \"$DBUS_SESSION_BUS_ADDRESS\" >" + m_temp.file("bus.txt") +
                               "; mutter --headless --wayland --no-x11 --virtual-monitor 800x600 >" +
                               m_temp.file("mutter.txt") +
                               " 2>&1 & sleep 3; WAYLAND_DISPLAY=$(ls \"$XDG_RUNTIME_DIR\" | " +
                               "grep -m1 -x 'wayland-[0-9]*') exec " + m_saver + " --watch --idle 2 --once";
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
