#pragma once

#include <string>

namespace corvala::stub {

// What the user is told once a saver watches the session: when it shows, and how
// to change or stop it. The installer and the application say the same.
class WatchModeText {
public:
    static constexpr int defaultIdleSeconds = 300;

    static std::string installed(const std::string& saverName, int idleSeconds, const std::string& entryPath);
    // "5 minutes", "45 seconds", "1 minute"
    static std::string duration(int seconds);
};

} // namespace corvala::stub
