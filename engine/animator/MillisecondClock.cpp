/*
 * Reads the steady clock in milliseconds, truncated to 32 bits, so the count wraps about every
 * 49.7 days.
 */
#include "engine/animator/MillisecondClock.h"

#include <chrono>

namespace corvala::animator {

std::uint32_t steadyMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace corvala::animator
