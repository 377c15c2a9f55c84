#pragma once

#include "base/WatchCheck.h"

#include <string>
#include <vector>

namespace corvala::saver {

// The player's watch mode: it stays in the background of the session and plays
// its show full screen once the session has been idle for the delay.
//   --watch          watch the session
//   --idle SECONDS   the delay (default 300)
//   --once           play once, then end (scripts and tests)
//   --output NAME    on a Wayland session, the output the show plays on
//   --check          only say whether the session tells how long it has been
//                    idle: 0 when it does (or XScreenSaver runs the savers),
//                    noIdleSourceStatus when watching could never start a show
struct WatchCommandLine {
    // The delay's bounds. The settings offer ten seconds and more; shorter ones
    // are for trying it out.
    static constexpr int defaultIdleSeconds = 300;
    static constexpr int minIdleSeconds = 1;
    static constexpr int maxIdleSeconds = 7200;
    // What --check ends with where nothing tells the idle time.
    static constexpr int noIdleSourceStatus = base::noIdleSourceStatus;

    int idleSeconds = defaultIdleSeconds;
    bool once = false;
    bool check = false;
    std::string output;
    std::string error; // why the words were refused; empty when they were not

    // Whether args (without the program name) ask for watch mode.
    static bool requested(const std::vector<std::string>& args);
    static WatchCommandLine parse(const std::vector<std::string>& args);
};

} // namespace corvala::saver
