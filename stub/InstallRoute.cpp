/*
 * Gathers the facts the saver's route depends on and picks the route from them. probe reads the
 * session through injected functions, probeThisSession supplies the real environment, process list
 * and file system, and choose maps the result to XScreenSaver or watch mode.
 */
#include "stub/InstallRoute.h"

#include "stub/UserProcesses.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace corvala::stub {

InstallRoute::Session InstallRoute::probe(const Probes& probes, const std::string& xscreensaverFile)
{
    Session session;
    const char* type = probes.environment("XDG_SESSION_TYPE");
    const char* waylandDisplay = probes.environment("WAYLAND_DISPLAY");
    // An empty WAYLAND_DISPLAY does not count, while XDG_SESSION_TYPE must be exactly "wayland".
    session.wayland = (type != nullptr && std::strcmp(type, "wayland") == 0) ||
                      (waylandDisplay != nullptr && waylandDisplay[0] != '\0');
    session.xscreensaverRunning = probes.running("xscreensaver");
    session.xscreensaverSetUp = probes.exists(xscreensaverFile);
    return session;
}

InstallRoute::Session InstallRoute::probeThisSession(const std::string& xscreensaverFile)
{
    return probe({[](const char* name) { return static_cast<const char*>(std::getenv(name)); },
                  [](const std::string& name) { return UserProcesses::running(name); },
                  [](const std::string& path) {
                      struct stat info {};
                      // Any kind of file at the path counts as set up, a directory included.
                      return ::stat(path.c_str(), &info) == 0;
                  }},
                 xscreensaverFile);
}

InstallRoute::Way InstallRoute::choose(const Session& session)
{
    // A running daemon wins even on Wayland: wayland and running gives XScreenSaver, while wayland
    // with settings but no daemon gives WatchMode.
    if (session.xscreensaverRunning) {
        return Way::XScreenSaver;
    }
    // Settings left from an X11 desktop mean nothing on a Wayland session, where
    // the daemon cannot see the user's input and does not run.
    if (session.xscreensaverSetUp && !session.wayland) {
        return Way::XScreenSaver;
    }
    return Way::WatchMode;
}

} // namespace corvala::stub
