/*
 * Tells whether the current user runs a given program by scanning /proc. Each numbered folder
 * owned by the real user id has its comm file read, and its first line is compared with the wanted
 * name.
 */
#include "stub/UserProcesses.h"

#include <dirent.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace corvala::stub {

bool UserProcesses::running(const std::string& name)
{
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) {
        return false;
    }
    // The kernel keeps at most 15 bytes of a command name, so a longer name is cut to match: a
    // 20-byte name compares on its first 15.
    const std::string wanted = name.substr(0, 15);
    const uid_t me = ::getuid();
    bool found = false;
    while (const dirent* entry = ::readdir(proc)) {
        // Only process folders are looked at, and their names start with a digit from 1 to 9.
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9') {
            continue;
        }
        const std::string folder = std::string("/proc/") + entry->d_name;
        struct stat info {};
        if (::stat(folder.c_str(), &info) != 0 || info.st_uid != me) {
            continue;
        }
        std::ifstream comm(folder + "/comm");
        std::string command;
        if (std::getline(comm, command) && command == wanted) {
            found = true;
            break;
        }
    }
    ::closedir(proc);
    return found;
}

} // namespace corvala::stub
