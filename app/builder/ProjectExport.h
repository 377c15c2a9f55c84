#pragma once

#include "app/builder/ExportProject.h"

namespace corvala::app {

class ProjectDoc;

// What a build takes from a project document: its show parameters, background,
// the pictures of its records in order and its two audio channels. The window's
// Export Show and the command line's export build from the same.
ExportProject exportProjectFrom(const ProjectDoc& doc);

} // namespace corvala::app
