#pragma once

#include <functional>
#include <string>

namespace corvala::stub {

// How an installed screen saver reaches the user's session. Where the
// XScreenSaver daemon runs (or is set up, on an X11 session), it starts the
// saver itself from its programs list. Everywhere else (GNOME, KDE Plasma and
// the wlroots compositors on Wayland, an X11 desktop without that daemon) no
// one runs screen saver programs, so the saver watches the session itself: an
// autostart entry starts it in watch mode with every login.
class InstallRoute {
public:
    enum class Way { XScreenSaver, WatchMode };

    // What the choice depends on, found by probe() or given by a test.
    struct Session {
        bool wayland = false;             // XDG_SESSION_TYPE=wayland or WAYLAND_DISPLAY set
        bool xscreensaverRunning = false; // the user's XScreenSaver daemon is running
        bool xscreensaverSetUp = false;   // the user has XScreenSaver settings (~/.xscreensaver)
    };

    // The seams: the environment, whether one of the user's processes runs a
    // program of that name, whether a file exists.
    struct Probes {
        std::function<const char*(const char*)> environment;
        std::function<bool(const std::string&)> running;
        std::function<bool(const std::string&)> exists;
    };

    static Session probe(const Probes& probes, const std::string& xscreensaverFile);
    // The same with the real environment, /proc and file system.
    static Session probeThisSession(const std::string& xscreensaverFile);

    static Way choose(const Session& session);
};

} // namespace corvala::stub
