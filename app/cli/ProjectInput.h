#pragma once

#include "app/builder/ExportProject.h"
#include "base/Result.h"

#include <string>
#include <vector>

namespace corvala::cli {

// Whether a command's inputs are one project (PROJECT.cpj alone), by the name's
// extension; a project among other inputs is a usage error (status 2).
base::Result<bool> isProjectInput(const std::vector<std::string>& inputs);

// A project file read as a show, as the authoring application would export it;
// the file and the user's settings are left as they are. A file that is no
// project is NotCorvala, with the path as the error's.
base::Result<app::ExportProject> readProjectShow(const std::string& path);

} // namespace corvala::cli
