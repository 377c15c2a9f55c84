#pragma once

#include "app/styles/BuiltInShowStyle.h"

#include <memory>
#include <span>
#include <vector>

namespace corvala::app {

// The table of the 44 built-in styles, in the order of the style list. Their names,
// descriptions (typos included) and values are what users know the styles by, and
// project parameters are matched against them exactly.
std::span<const BuiltInShowStyle::Row> builtInStyleRows();

// Appends one style per row of the table, in table order.
void appendBuiltInStyles(std::vector<std::unique_ptr<ShowStylesDb::StylesIfc>>& styles);

} // namespace corvala::app
