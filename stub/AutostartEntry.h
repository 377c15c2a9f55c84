#pragma once

#include <string>

namespace corvala::stub {

// The desktop's autostart entry that starts the installed screen saver in watch
// mode with every login (~/.config/autostart/corvala-saver.desktop): GNOME, KDE
// Plasma and the session managers of the other desktops start every entry there.
// One entry for all Corvala savers, so installing another show replaces it.
class AutostartEntry {
public:
    // $XDG_CONFIG_HOME/autostart/corvala-saver.desktop (~/.config when the
    // variable is unset or not an absolute path).
    static std::string path();

    // The entry's text: Exec runs saverPath --watch --idle idleSeconds; showName
    // is only shown.
    static std::string text(const std::string& saverPath, int idleSeconds, const std::string& showName);

    // Writes the entry (made atomically, the folder made when missing).
    static bool write(const std::string& saverPath, int idleSeconds, const std::string& showName);
    // Removes it; true when none is left.
    static bool remove();
};

} // namespace corvala::stub
