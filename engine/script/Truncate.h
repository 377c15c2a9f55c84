#pragma once

#include <cmath>
#include <limits>

namespace corvala::script {

// Truncation toward zero, as every size and position rule of the show uses, but
// saturating at the int range (and giving 0 for NaN) so that absurd inputs such as
// a huge interpolation fraction never become undefined behaviour.
inline int truncToInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

} // namespace corvala::script
