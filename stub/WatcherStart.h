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
    // Whether the saver says this session tells no program how long it has been
    // idle (weston, for one), so that a watcher could never start its show. A
    // saver that cannot say, or takes over ten seconds, counts as able.
    static bool cannotWatch(const std::string& saverPath);
};

} // namespace corvala::stub
