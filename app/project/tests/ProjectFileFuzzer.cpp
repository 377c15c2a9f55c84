// Reads arbitrary bytes as a project file. A project that loads must save, and what
// it saves must load again and save to the very same bytes.

#include "app/project/ProjectDocPathRelocator.h"
#include "app/project/ProjectFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using corvala::app::ProjectDocPathRelocator;
using corvala::app::ProjectFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ProjectDocPathRelocator relocator;
    ProjectFile::Contents first;
    if (const auto read = ProjectFile::read(data, size, "/fuzz/project.cpj", relocator, first); !read) {
        if (read.message().empty() || read.error().path != "/fuzz/project.cpj" || first.projectParams ||
            first.showParams) {
            std::abort();
        }
        return 0;
    }
    const std::vector<std::uint8_t> saved =
        ProjectFile::write(first.savedPath, *first.showParams, *first.projectParams);
    ProjectFile::Contents second;
    if (!ProjectFile::read(saved.data(), saved.size(), "/fuzz/project.cpj", relocator, second)) {
        std::abort();
    }
    if (ProjectFile::write(second.savedPath, *second.showParams, *second.projectParams) != saved) {
        std::abort();
    }
    return 0;
}
