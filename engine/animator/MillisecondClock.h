#pragma once

#include <cstdint>
#include <functional>

namespace corvala::animator {

// A monotonic millisecond clock wrapped to 32 bits; differences taken as unsigned
// 32-bit values stay right across one wrap. Tests install a clock of their own.
using MillisecondClock = std::function<std::uint32_t()>;

std::uint32_t steadyMilliseconds();

} // namespace corvala::animator
