#include "stub/AutostartEntry.h"

#include "base/AtomicFile.h"
#include "stub/SaverFolders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace corvala::stub {

namespace {

constexpr const char* execTail = " --watch --idle ";

// Characters the entry's Exec rules reserve: an argument holding one is quoted.
bool reserved(char c)
{
    return std::strchr(" \t\n\"'\\><~|&;$*?#()`", c) != nullptr;
}

// One argument as Exec carries it: quoted where it must be, inside the quotes
// '"', '`', '$' and '\' escaped by a backslash, and a literal "%" doubled (a
// single one would start a field code). The value as a whole is then a string
// value, whose own rule doubles every backslash once more.
std::string execArgument(const std::string& word)
{
    bool quote = false;
    for (const char c : word) {
        quote = quote || reserved(c);
    }
    std::string argument = quote ? "\"" : "";
    for (const char c : word) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) {
            argument += '\\';
        }
        argument += c == '%' ? std::string("%%") : std::string(1, c);
    }
    if (quote) {
        argument += '"';
    }
    std::string value;
    for (const char c : argument) {
        value += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    return value;
}

// A shown string value: one line, no control character.
std::string shownValue(const std::string& text)
{
    std::string value;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            value += c == '\\' ? std::string("\\\\") : std::string(1, c);
        }
    }
    return value;
}

std::string configHome()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') {
        return config;
    }
    // HOME as the saver folder finds it.
    const std::string data = SaverFolders::xscreensaverFile();
    return data.substr(0, data.rfind('/')) + "/.config";
}

} // namespace

std::string AutostartEntry::path()
{
    return configHome() + "/autostart/corvala-saver.desktop";
}

std::string AutostartEntry::text(const std::string& saverPath, int idleSeconds, const std::string& showName)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Corvala screen saver\n"
           "Comment=Shows " +
           shownValue(showName) +
           " when the computer is not in use\n"
           "Exec=" +
           execArgument(saverPath) + execTail + std::to_string(idleSeconds) +
           "\n"
           "NoDisplay=true\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool AutostartEntry::write(const std::string& saverPath, int idleSeconds, const std::string& showName)
{
    const std::string entry = path();
    return SaverFolders::makeFolder(entry.substr(0, entry.rfind('/'))) &&
           base::AtomicFile::save(entry, text(saverPath, idleSeconds, showName), 0644);
}

bool AutostartEntry::remove()
{
    return ::unlink(path().c_str()) == 0 || errno == ENOENT;
}

} // namespace corvala::stub
