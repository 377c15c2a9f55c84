#pragma once

#include <string>
#include <vector>

namespace corvala::saver {

// Watch mode from start to end: pick the session's idle source, become the one
// watcher of the session, and play the show each time the session has been
// idle for the delay. args are the player's arguments without the program name.
int watchMain(const std::vector<std::string>& args);

} // namespace corvala::saver
