#pragma once

#include <string>

namespace corvala::stub {

// Where the Windows installer puts screen savers: the user's own
// %LOCALAPPDATA%\Corvala\Savers. The system folder the classic installers used
// is writable only by administrators on every Windows since Vista, while a
// screen saver is the user's own choice and the setting that makes it current
// (SCRNSAVE.EXE) may name a file anywhere, so the installer never needs to ask
// for elevation.
class UserSaverFolder {
public:
    // Empty when Windows knows no local application data folder for the user.
    static std::string path();
};

} // namespace corvala::stub
