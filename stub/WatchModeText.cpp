/*
 * Builds the sentences the user reads about watch mode: a delay spelled in minutes or seconds, the
 * notice after a saver is set to watch, and the notice where the session reports no idle time.
 */
#include "stub/WatchModeText.h"

namespace corvala::stub {

std::string WatchModeText::duration(int seconds)
{
    const auto count = [](int n, const char* unit) { return std::to_string(n) + " " + unit + (n == 1 ? "" : "s"); };
    // Whole minutes are spelled as minutes and anything else as seconds: 300 gives "5 minutes", 60
    // gives "1 minute", 90 gives "90 seconds", and 0 gives "0 minutes".
    return seconds % 60 == 0 ? count(seconds / 60, "minute") : count(seconds, "second");
}

std::string WatchModeText::installed(const std::string& saverName, int idleSeconds, const std::string& entryPath)
{
    // The delay goes through duration, and entryPath is named as given so the user can find the
    // file to delete.
    return "Corvala will show " + saverName + " after " + duration(idleSeconds) +
           " without use, from now on and after every login. To change the delay, install it again from "
           "Corvala; to stop it, use \"Stop showing Corvala screen savers\" in Corvala's Options, or delete " +
           entryPath + " and log in again.";
}

std::string WatchModeText::cannotWatch(const std::string& saverName, const std::string& saverPath)
{
    return saverName + " was copied to " + saverPath +
           ", but this desktop tells no program how long it has been without use, so Corvala cannot start it by "
           "itself here. To see it, run \"" +
           saverPath + " /s\".";
}

} // namespace corvala::stub
