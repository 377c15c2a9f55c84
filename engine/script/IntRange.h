#pragma once

#include <cassert>

namespace corvala::script {

// An int whose permitted range is fixed at compile time: opacity and margin
// percentages (0..100), frames per second (10..120), ordered position slots (1..9).
//
// Every producer of a ranged value clamps or validates first, so an out-of-range
// value is a programming error: debug builds stop at the assertion; release builds
// clamp, so that a slip can never turn into an out-of-range alpha or frame rate.
template <int LB, int UB> class IntRange {
    static_assert(LB <= UB);

public:
    IntRange(int value) : m_value(clampChecked(value)) {}
    IntRange(const IntRange&) = default;
    IntRange& operator=(const IntRange&) = default;

    operator int() const { return m_value; }

private:
    static int clampChecked(int value)
    {
        assert((LB <= value) && (value <= UB));
        return value < LB ? LB : (value > UB ? UB : value);
    }

    int m_value;
};

} // namespace corvala::script
