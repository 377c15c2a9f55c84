#pragma once

#include <string>
#include <string_view>

namespace corvala::stub {

// What the installer does differently on each system it is built for, so the
// package checks and the copy stay one piece of code: which programs a saver
// is, what the installed file is called, and how folders are made. Each system
// has its own implementation file, chosen by the build.
class SaverPlatform {
public:
    // The first bytes of every program of this system: a saver that does not
    // start with them was made for another system or starts at the wrong byte.
    static std::string_view programMagic();
    // The installed file's name for a show's name: never a path, never a name
    // the system gives another meaning.
    static std::string fileName(const std::string& showName);
    // name inside folder, with the system's separator.
    static std::string inFolder(const std::string& folder, const std::string& name);
    // Makes folder and its missing parents; true when it is a folder afterwards.
    static bool makeFolder(const std::string& folder);
};

} // namespace corvala::stub
