/*
 * Finds the per-user locations from HOME, XDG_DATA_HOME and the password database, and creates a
 * chain of folders with mkdir.
 */
#include "stub/SaverFolders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvala::stub {

std::string SaverFolders::home()
{
    const char* home = std::getenv("HOME");
    // A relative or empty HOME is ignored in favour of the password entry, and "/" is the last
    // resort.
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/";
}

std::string SaverFolders::saverFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string base = data != nullptr && data[0] == '/' ? std::string(data) : home() + "/.local/share";
    return base + "/Corvala/savers";
}

std::string SaverFolders::xscreensaverFile()
{
    std::string path = home();
    // Avoids a double slash when home is "/", giving "/.xscreensaver".
    if (path.back() != '/') {
        path += '/';
    }
    return path + ".xscreensaver";
}

bool SaverFolders::makeFolder(const std::string& folder)
{
    // The search starts at index 1, so for "/a/b" the first prefix is "/a" rather than an empty
    // root; each prefix, up to and including the whole path, is made in turn.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        // EEXIST also covers a prefix that exists as a plain file, and existing folders keep their
        // mode; the stat below decides the result.
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    struct stat info {};
    // Success requires the full path to be a directory once the loop ends.
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace corvala::stub
