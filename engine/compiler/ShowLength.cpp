/*
 * Computes show length. For example, five pictures in groups of two make three groups; with a
 * delay of 4 and a stay of 2 + 2 + 2 = 6, the length is 2 × 4 + 6 = 14.
 */
#include "engine/compiler/ShowLength.h"

#include <algorithm>

namespace corvala::compiler {

double showLength(const AutoShowParams::Info& info, int pictureCount)
{
    const int perGroup = std::max(info.numImagesPerInterval, 1);
    const int groups = (std::max(pictureCount, 0) + perGroup - 1) / perGroup;
    if (groups == 0) {
        return 0.0;
    }
    const double interval = info.transInDelay;
    const double stay = static_cast<double>(info.transInDuration) + info.onStageDuration + info.transOutDuration;
    // With a delay of 8, which exceeds the stay of 6, it is 3 × 8 = 24.
    return interval > stay ? groups * interval : (groups - 1) * interval + stay;
}

} // namespace corvala::compiler
