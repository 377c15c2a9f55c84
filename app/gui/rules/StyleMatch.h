#pragma once

#include "engine/compiler/AutoShowParams.h"

#include <vector>

namespace corvala::gui {

// The place in the styles list of the first style whose values the show
// parameters hold exactly; -1 when the project's values are its own.
int matchingStyleIndex(const compiler::AutoShowParams::Info& info);
// The same, going through the styles in the given order of database indices (the
// Styles pane's sorted list): a copy of a style and the style itself both match,
// and the one listed first wins.
int matchingStyleIndex(const compiler::AutoShowParams::Info& info, const std::vector<int>& order);

} // namespace corvala::gui
