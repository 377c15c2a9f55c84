#pragma once

#include <string>

namespace corvala::app {

class PathRelocator;

// An image folder of a project, held by value. relativePath is stored and read
// back but changes nothing: it only tells how the folder was added.
struct ProjectFolder {
    std::string path;
    bool includeSubfolders = false;
    bool relativePath = false;
    bool exists = false;

    // Sets exists from the file system, asking the relocator when the folder
    // cannot be found.
    void refreshStatus(PathRelocator* relocator);
};

} // namespace corvala::app
