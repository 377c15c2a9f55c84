/*
 * Tests how InstallRoute chooses between registering with XScreenSaver and watch mode. Each of its
 * three probes (the environment, the running programs and the settings file) is replaced by a
 * lambda over table data, so no real session is consulted. Two smaller tests check that
 * UserProcesses finds this test's own process, and that SaverFileName turns any show name into a
 * file name that is one plain shell word.
 */
#include "stub/InstallRoute.h"
#include "stub/SaverFileName.h"
#include "stub/UserProcesses.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

namespace corvala::stub {
namespace {

using Way = InstallRoute::Way;

// Sessions as the environment, the running programs and the files describe
// them, and where installing must go on each.
TEST(InstallRouteTest, EachSessionGetsTheWayItsDesktopListens)
{
    const std::string settings = "/home/u/.xscreensaver";
    // From the table: Wayland leads to watch mode unless the xscreensaver daemon is running. X11
    // leads to XScreenSaver if the daemon runs or its settings file exists. gnome-shell, or no
    // session at all, leads to watch mode.
    const struct {
        const char* what;
        std::map<std::string, std::string> environment;
        std::set<std::string> running;
        bool settingsFile;
        Way expected;
    } cases[] = {
        {"GNOME on Wayland",
         {{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}},
         {},
         false,
         Way::WatchMode},
        {"KDE on Wayland with old X11 settings", {{"XDG_SESSION_TYPE", "wayland"}}, {}, true, Way::WatchMode},
        {"sway started by hand (no session type)", {{"WAYLAND_DISPLAY", "wayland-1"}}, {}, false, Way::WatchMode},
        {"an empty WAYLAND_DISPLAY is no Wayland",
         {{"WAYLAND_DISPLAY", ""}, {"DISPLAY", ":0"}},
         {},
         true,
         Way::XScreenSaver},
        {"XFCE with the daemon",
         {{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}},
         {"xscreensaver"},
         false,
         Way::XScreenSaver},
        {"X11 set up for the daemon, not yet started", {{"XDG_SESSION_TYPE", "x11"}}, {}, true, Way::XScreenSaver},
        {"GNOME on X11", {{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}}, {"gnome-shell"}, false, Way::WatchMode},
        {"the daemon under Wayland runs the saver itself",
         {{"XDG_SESSION_TYPE", "wayland"}},
         {"xscreensaver"},
         false,
         Way::XScreenSaver},
        {"no session at all", {}, {}, false, Way::WatchMode},
    };
    for (const auto& c : cases) {
        // In order: an environment lookup that gives nullptr for an absent name, a running-program
        // check, and a file check true only for the settings path.
        const InstallRoute::Probes probes{[&](const char* name) {
                                              const auto it = c.environment.find(name);
                                              return it == c.environment.end() ? nullptr : it->second.c_str();
                                          },
                                          [&](const std::string& name) { return c.running.count(name) > 0; },
                                          [&](const std::string& path) { return c.settingsFile && path == settings; }};
        // probe gathers the facts and choose decides the way from them, so both are tested
        // together.
        EXPECT_EQ(InstallRoute::choose(InstallRoute::probe(probes, settings)), c.expected) << c.what;
    }
}

TEST(InstallRouteTest, FindsTheUsersOwnRunningPrograms)
{
    std::string self;
    // /proc/self/comm holds this process's own command name, so running(self) must be true.
    std::getline(std::ifstream("/proc/self/comm"), self);
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(UserProcesses::running(self));
    EXPECT_FALSE(UserProcesses::running("no-such-program"));
}

TEST(SaverFileNameTest, TheFileNameIsOnePlainShellWord)
{
    const struct {
        const char* show;
        const char* file;
    } cases[] = {
        {"Holiday", "Holiday.scr"},
        {"Holiday 2004", "Holiday_2004.scr"},
        {"Tom's \"Best\" $HOME `id` *", "Tom_s__Best___HOME__id___.scr"},
        {"../x/y\\z", "_._x_y_z.scr"},
        {"-root", "_root.scr"},
        {".hidden", "_hidden.scr"},
        {"Été à Zürich", "Été_à_Zürich.scr"},
        {"", "_.scr"},
    };
    for (const auto& c : cases) {
        const std::string file = SaverFileName::forShow(c.show);
        EXPECT_EQ(file, c.file) << c.show;
        // The full path under a folder is checked as well, not only the bare file name.
        EXPECT_TRUE(SaverFileName::isPlainShellWord("/home/u/savers/" + file)) << c.show;
    }
    // Refused: a space, quotes, a backslash, '$', ';' or '*', a leading '~' or '#', a newline, and
    // the empty string.
    for (const char* word : {"/a b", "/a'b", "/a\"b", "/a\\b", "/a$b", "/a;b", "/a*b", "~/x", "#x", "/a\nb", ""}) {
        EXPECT_FALSE(SaverFileName::isPlainShellWord(word)) << word;
    }
}

} // namespace
} // namespace corvala::stub
