#pragma once

#include <optional>
#include <string>
#include <vector>

namespace corvala::stub {

// The user's XScreenSaver settings file (~/.xscreensaver), read and changed only
// as far as making one screen saver the current one needs: an entry in the
// programs list, "mode: one" and "selected:" pointing at that entry.
//
// The file is X resource syntax: "key: value" lines, a line ending in a backslash
// continues on the next one, and the programs value holds one shell command per
// entry, entries ending in a literal "\n". An entry may start with "-" (disabled),
// a visual ("GL:") and a quoted display name before its command. Every line that
// is not one of the three settings is kept byte for byte.
class XScreenSaverConfig {
public:
    struct Program {
        bool enabled = true;
        std::string name;
        std::string command;
    };

    // The entries of the programs list (its last definition), in order.
    static std::vector<Program> programs(const std::string& text);
    // A one-line setting's value (its last definition), trimmed.
    static std::optional<std::string> setting(const std::string& text, const std::string& key);

    // The command that runs the saver at path in XScreenSaver's window: XScreenSaver
    // runs it through /bin/sh, so a path that is no plain shell word is quoted (one
    // that is stays bare, as the settings window wants). Nothing when the path holds a
    // character the file cannot carry inside a value (a control character). The
    // programs list carries the command with each backslash doubled, which is how
    // XScreenSaver reads one back; programs() gives commands as it reads them.
    static std::optional<std::string> saverCommand(const std::string& path);

    // text with the command registered once under name and made the current saver.
    static std::string makeCurrent(const std::string& text, const std::string& name, const std::string& command);

    // The same on the file at path (a new small file when there is none). The
    // previous content goes to path + ".bak" first, and both are written under a
    // temporary name and renamed, so the user's settings are never lost. A path
    // that is a symbolic link is followed, so the link stays in place.
    static bool makeCurrentInFile(const std::string& path, const std::string& name, const std::string& saverPath);
};

} // namespace corvala::stub
