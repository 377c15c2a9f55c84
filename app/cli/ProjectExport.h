#pragma once

#include "app/builder/ExportProject.h"

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::cli {

// What a build takes from a project document: its show parameters, background,
// the pictures of its records in order and its two audio channels.
app::ExportProject exportProjectFrom(const app::ProjectDoc& doc);

} // namespace corvala::cli
