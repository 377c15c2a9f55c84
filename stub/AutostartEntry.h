#pragma once

#include <optional>
#include <string>
#include <vector>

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

    // The entry's text: Exec runs saverPath --watch --idle idleSeconds and the
    // options kept from the watcher before; showName is only shown.
    static std::string text(const std::string& saverPath, int idleSeconds, const std::string& showName,
                            const std::vector<std::string>& kept = {});

    // Writes the entry (made atomically, the folder made when missing).
    static bool write(const std::string& saverPath, int idleSeconds, const std::string& showName,
                      const std::vector<std::string>& kept = {});
    // The words the entry's Exec runs, the program first; nothing when there is
    // no entry or it holds no command that can be read.
    static std::optional<std::vector<std::string>> readCommand();
    // The same from an entry's text, as the desktop reads it: the Exec key of
    // the [Desktop Entry] group, its string escapes, its quoting, "%%" as "%"
    // and the field codes left out.
    static std::optional<std::vector<std::string>> execWords(const std::string& entryText);
    // Removes it; true when none is left.
    static bool remove();
};

} // namespace corvala::stub
