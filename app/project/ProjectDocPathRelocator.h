#pragma once

#include "app/project/PathRelocator.h"

#include <string>

namespace corvala::app {

// Finds the files of a project that was moved together with its pictures: a path
// is made relative to the folder the project was saved in and applied to the folder
// it is read from now. Active only while such a project is being read.
//
// Folder names are compared exactly, with case: on Linux two names that differ in
// case are two folders.
class ProjectDocPathRelocator final : public PathRelocator {
public:
    // Folders end with "/".
    void activate(const std::string& oldFolder, const std::string& newFolder);
    void deactivate() { m_active = false; }
    bool isActive() const { return m_active; }

    bool relocate(std::string& path) override;

    // The candidate for path, or empty when there is none (the two do not share a
    // root); the file need not exist.
    static std::string relocatedPath(const std::string& path, const std::string& oldFolder,
                                     const std::string& newFolder);

private:
    std::string m_oldFolder;
    std::string m_newFolder;
    bool m_active = false;
};

} // namespace corvala::app
