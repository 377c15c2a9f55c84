#pragma once

#include "engine/compiler/AutoShowParams.h"

namespace corvala::compiler {

// How long one pass of a show of pictureCount pictures lasts, in seconds. The
// pictures come in groups of numImagesPerInterval, one group every transInDelay
// seconds; each group stays for its in, on-stage and out times. The show ends
// when the last group has left, or, when groups come further apart than one
// stays, at the last group's interval. 0 for a show without pictures.
double showLength(const AutoShowParams::Info& info, int pictureCount);

} // namespace corvala::compiler
