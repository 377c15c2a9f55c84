/*
 * Sets exists from the folder's status, retrying once after a given relocator's relocate succeeds
 * when the first read fails.
 */
#include "app/project/ProjectFolder.h"

#include "app/project/FileStatus.h"
#include "app/project/PathRelocator.h"

namespace corvala::app {

void ProjectFolder::refreshStatus(PathRelocator* relocator)
{
    FileStatus status;
    exists = FileStatus::read(path, status) ||
             (relocator != nullptr && relocator->relocate(path) && FileStatus::read(path, status));
}

} // namespace corvala::app
