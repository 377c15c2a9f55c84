#pragma once

#include <string>
#include <string_view>

namespace corvala::base {

// What every program prints for --version, the GNU way: the program's name, the
// product and its version on the first line (scripts read that one), then the
// copyright and the licence.
std::string versionText(std::string_view program);

} // namespace corvala::base
