#pragma once

#include <string>
#include <vector>

namespace corvala::cli {

// The known name a mistyped one most likely meant: the only one that starts with
// it, else the only one that holds it, else the one fewest single-letter edits
// away (without regard to case). Empty when none is close enough to be worth
// suggesting.
std::string nearestName(const std::string& typed, const std::vector<std::string>& known);

} // namespace corvala::cli
