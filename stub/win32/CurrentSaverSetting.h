#pragma once

#include <string>

namespace corvala::stub {

// The user's screen saver as Windows keeps it, under HKEY_CURRENT_USER\Control
// Panel\Desktop: SCRNSAVE.EXE names the saver's file and ScreenSaveActive turns
// savers on. The other values of that key (the wait, the password) are the
// user's and stay as they are.
class CurrentSaverSetting {
public:
    static constexpr const char* keyName = "HKEY_CURRENT_USER\\Control Panel\\Desktop";

    // Makes saverPath (an existing file) the current screen saver and turns
    // savers on, for this session too; false when the setting could not be
    // stored. A path with a space is stored by its short name where it has one.
    static bool makeCurrent(const std::string& saverPath);
};

} // namespace corvala::stub
