#pragma once

#include <optional>
#include <string>
#include <vector>

namespace corvala::stub {

// The command line of a Corvala watcher: the saver program, its delay, and every
// other option it was given (an output to play on, say), which a watcher that
// replaces it keeps. A changed delay or a newly installed show replaces the
// running watcher, and the autostart entry with it; options the user added by
// hand must survive both.
struct WatchCommand {
    std::string program;
    int idleSeconds = 300;
    std::vector<std::string> kept; // the options besides --watch and --idle, in their order

    // The words after the program: "--watch --idle N" and the kept options.
    std::vector<std::string> arguments() const;

    // A watcher's words after its program name, read: the delay (fallback when
    // none is given) and the kept options.
    static WatchCommand fromArguments(const std::string& program, const std::vector<std::string>& args,
                                      int fallbackIdleSeconds);

    // The watcher that runs in this session, else the one the autostart entry
    // starts at login; nothing when there is neither.
    static std::optional<WatchCommand> current();
};

} // namespace corvala::stub
