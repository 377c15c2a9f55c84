#pragma once

#include <utility>

namespace corvala::cli {

// The stage a show is laid out for when the command line names none: the size of
// the primary screen when a display is there (a show made on a machine is most
// often played on it), else 1920 x 1080, the commonest screen today. Any 4:3
// default would letterbox on the 16:9 screens most shows end up on.
std::pair<int, int> defaultStageSize();

} // namespace corvala::cli
