#pragma once

#include "saver/watch/IdleSource.h"
#include "saver/watch/WatchSignals.h"

#include <functional>
#include <string>
#include <vector>

namespace corvala::saver {

// One show, played by the player's own program in a process of its own. The
// watcher stays small (it never holds a picture) and the show keeps its exit
// rules: it ends itself on the user's input.
class ShowProcess {
public:
    enum class Ended { Closed, Failed, Stopped };

    // Runs program with args and waits until it ends, until the source hears of
    // the user's return or heldBack (asked once a second) says the session
    // keeps the show away (either ends the show as its own exit rules would),
    // or until the watcher is asked to end, which ends the show too.
    static Ended run(const std::string& program, const std::vector<std::string>& args, WatchSignals& signals,
                     IdleSource& source, const std::function<bool()>& heldBack = {});
};

} // namespace corvala::saver
