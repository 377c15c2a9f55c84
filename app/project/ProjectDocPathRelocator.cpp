#include "app/project/ProjectDocPathRelocator.h"

#include "app/project/FileStatus.h"

#include <vector>

namespace corvala::app {

namespace {

// The names of an absolute path after its root, empty names dropped.
std::vector<std::string> namesOf(const std::string& path)
{
    std::vector<std::string> names;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) {
            slash = path.size();
        }
        if (slash > start) {
            names.push_back(path.substr(start, slash - start));
        }
        start = slash + 1;
    }
    return names;
}

} // namespace

void ProjectDocPathRelocator::activate(const std::string& oldFolder, const std::string& newFolder)
{
    m_oldFolder = oldFolder;
    m_newFolder = newFolder;
    m_active = true;
}

bool ProjectDocPathRelocator::relocate(std::string& path)
{
    if (!m_active) {
        return false;
    }
    const std::string candidate = relocatedPath(path, m_oldFolder, m_newFolder);
    FileStatus status;
    if (candidate.empty() || !FileStatus::read(candidate, status)) {
        return false;
    }
    path = candidate;
    return true;
}

std::string ProjectDocPathRelocator::relocatedPath(const std::string& path, const std::string& oldFolder,
                                                   const std::string& newFolder)
{
    // Both must start at the one root of a POSIX tree.
    if (path.empty() || path[0] != '/' || oldFolder.empty() || oldFolder[0] != '/' || newFolder.empty() ||
        newFolder[0] != '/') {
        return std::string();
    }
    const std::vector<std::string> pathNames = namesOf(path);
    const std::vector<std::string> oldNames = namesOf(oldFolder);
    std::size_t common = 0;
    // The last name of the path is the file's own; only folder names are shared.
    while (common < oldNames.size() && common + 1 < pathNames.size() && oldNames[common] == pathNames[common]) {
        ++common;
    }
    std::vector<std::string> target = namesOf(newFolder);
    // One step up per old folder name left over.
    for (std::size_t up = common; up < oldNames.size(); ++up) {
        if (target.empty()) {
            return std::string();
        }
        target.pop_back();
    }
    for (std::size_t i = common; i < pathNames.size(); ++i) {
        target.push_back(pathNames[i]);
    }
    std::string result;
    for (const std::string& name : target) {
        result += "/" + name;
    }
    return result;
}

} // namespace corvala::app
