#pragma once

#include "stub/InstallRoute.h"

#include <string>

namespace corvala::app {

// A built screen saver made the user's current one: copied into the user's saver
// folder, then either registered in ~/.xscreensaver as XScreenSaver's current
// saver or started in watch mode now and at every login, as the session listens
// (stub::InstallRoute), with the installer's own rules (the folder from the environment, the settings
// file kept byte for byte apart from the three settings it changes, a backup of
// it, every file written under a temporary name and renamed).
struct SaverInstallResult {
    bool installed = false;
    std::string installedPath; // where the saver now is, once copied
    bool watching = false;     // started in watch mode rather than registered with XScreenSaver
    std::string message;       // what went wrong or, in watch mode, what happens now, for the user
};

// saverPath is the built .scr file; name is how the saver is shown; idleSeconds
// is watch mode's delay.
SaverInstallResult installScreenSaver(const std::string& saverPath, const std::string& name,
                                      stub::InstallRoute::Way way, int idleSeconds);

// A changed delay reaches the saver that watches this session at once: its
// autostart entry takes the new delay and a new watcher with it (and the other
// options the one before had) replaces the running one. With no watcher running
// the autostart entry's saver is started so. What happened, for the user; empty
// when no saver watches and no autostart entry starts one.
std::string changeIdleDelay(int idleSeconds);

// Ends watch mode for good: the autostart entry goes and the running watcher
// ends. What happened, for the user.
std::string stopScreenSavers();

} // namespace corvala::app
