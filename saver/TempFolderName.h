#pragma once

#include <string>

namespace corvala::saver {

// The names of the players' private temporary folders: "corvala-saver-<pid>-"
// and six characters of the system's choosing. The process id lets a later
// player tell the folders of runs that ended without cleaning up.
std::string tempFolderPrefixFor(unsigned long processId);
// The process id in such a folder name; 0 for any other name.
unsigned long tempFolderOwner(const std::string& name);

} // namespace corvala::saver
