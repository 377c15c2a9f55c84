#pragma once

#include <string>

namespace corvala::stub {

// Where a screen saver is installed for the current user, from the environment
// (HOME, XDG_DATA_HOME), so that tests can point both at a folder of their own.
class SaverFolders {
public:
    // $XDG_DATA_HOME/Corvala/savers (~/.local/share when the variable is unset or
    // not an absolute path, as the base directory rules say).
    static std::string saverFolder();
    // ~/.xscreensaver
    static std::string xscreensaverFile();
    // Makes folder and its missing parents, new ones private (0700).
    static bool makeFolder(const std::string& folder);

private:
    static std::string home();
};

} // namespace corvala::stub
