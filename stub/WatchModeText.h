#pragma once

#include <string>

namespace corvala::stub {

// What the user is told once a saver watches the session: when it shows, and how
// to change or stop it. The installer and the application say the same.
class WatchModeText {
public:
    static constexpr int defaultIdleSeconds = 300;

    static std::string installed(const std::string& saverName, int idleSeconds, const std::string& entryPath);
    // Where the session tells no program how long it has been idle: the saver is
    // in place, but nothing will start it.
    static std::string cannotWatch(const std::string& saverName, const std::string& saverPath);
    // "5 minutes", "45 seconds", "1 minute"
    static std::string duration(int seconds);
};

} // namespace corvala::stub
