#pragma once

#include <string>
#include <vector>

namespace corvala::saver {

// The player's watch mode: it stays in the background of the session and plays
// its show full screen once the session has been idle for the delay.
//   --watch          watch the session
//   --idle SECONDS   the delay (default 300)
//   --once           play once, then end (scripts and tests)
//   --output NAME    on a Wayland session, the output the show plays on
struct WatchCommandLine {
    // The delay's bounds. The settings offer ten seconds and more; shorter ones
    // are for trying it out.
    static constexpr int defaultIdleSeconds = 300;
    static constexpr int minIdleSeconds = 1;
    static constexpr int maxIdleSeconds = 7200;

    int idleSeconds = defaultIdleSeconds;
    bool once = false;
    std::string output;
    std::string error; // why the words were refused; empty when they were not

    // Whether args (without the program name) ask for watch mode.
    static bool requested(const std::vector<std::string>& args);
    static WatchCommandLine parse(const std::vector<std::string>& args);
};

} // namespace corvala::saver
