#pragma once

#include <string>
#include <vector>

namespace corvala::stub {

// Starts an installed saver in watch mode now, detached from the installer (its
// own session, no terminal, output discarded), as the next login's autostart
// would; the new watcher ends the one before. kept are the options the one
// before was given besides its delay (WatchCommand).
class WatcherStart {
public:
    static bool start(const std::string& saverPath, int idleSeconds, const std::vector<std::string>& kept = {});
};

} // namespace corvala::stub
