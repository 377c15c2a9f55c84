#pragma once

#include <string>
#include <vector>

namespace corvala::cli {

// "archive-info FILE": lists what a show archive (.cvm, or the one inside a .scr
// or .exe) holds. Exits 0, 1 when the file cannot be read, 2 on bad arguments and
// 3 for a file that is not an archive.
int archiveInfoCommand(const std::vector<std::string>& args);

} // namespace corvala::cli
