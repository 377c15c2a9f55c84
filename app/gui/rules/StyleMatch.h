#pragma once

#include "engine/compiler/AutoShowParams.h"

namespace corvala::gui {

// The place in the styles list of the first style whose values the show
// parameters hold exactly; -1 when the project's values are its own.
int matchingStyleIndex(const compiler::AutoShowParams::Info& info);

} // namespace corvala::gui
