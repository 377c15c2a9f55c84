#pragma once

#include <string>

namespace corvala::stub {

// Starts an installed saver in watch mode now, detached from the installer (its
// own session, no terminal, output discarded), as the next login's autostart
// would; the new watcher ends the one before.
class WatcherStart {
public:
    static bool start(const std::string& saverPath, int idleSeconds);
};

} // namespace corvala::stub
