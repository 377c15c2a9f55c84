#pragma once

#include <string>

namespace corvala::app {

// A built screen saver put where the user's XScreenSaver finds it: copied into the
// user's saver folder and registered in ~/.xscreensaver as the current saver,
// with the installer's own rules (the folder from the environment, the settings
// file kept byte for byte apart from the three settings it changes, a backup of
// it, every file written under a temporary name and renamed).
struct SaverInstallResult {
    bool installed = false;
    std::string installedPath; // where the saver now is, once copied
    std::string message;       // what went wrong, for the user; empty on success
};

// saverPath is the built .scr file; name is how XScreenSaver lists it.
SaverInstallResult installScreenSaver(const std::string& saverPath, const std::string& name);

} // namespace corvala::app
