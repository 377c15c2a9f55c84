#pragma once

#include <string>
#include <string_view>

namespace corvala::base {

// Text that came from a file (picture and sound names, paths, style names and
// descriptions) made safe to show on a terminal or a screen: control bytes,
// C1 control characters and bytes that are not UTF-8 become "\xNN", so a
// crafted name cannot retitle, clear or colour a terminal. Everything else,
// accented letters included, stays as it is.
std::string printableText(std::string_view text);

} // namespace corvala::base
