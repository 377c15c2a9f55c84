#pragma once

// What a track's volume and balance do to what is played, measured against the
// same file played at full volume and centred: the volume lowers both sides by
// its value in hundredths of a decibel, the balance lowers the opposite side
// only. Shared by the GStreamer and the DirectShow playback tests, which measure
// the levels each in its own way.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace corvala::audio::fixtures {

struct VolumeBalanceCase {
    int channels;
    long volume;
    long balance;
    double leftDb;
    double rightDb;
};

inline const std::vector<VolumeBalanceCase> volumeBalanceCases = {
    {2, -600, 0, -6.0, -6.0},       {2, 0, -1000, 0.0, -10.0},   {2, 0, 1000, -10.0, 0.0},
    {2, -600, 2500, -31.0, -6.0},   {1, 0, -1000, 0.0, -10.0},   {1, -2000, 0, -20.0, -20.0},
    {2, -10000, 0, -100.0, -100.0}, {2, 0, -10000, 0.0, -100.0},
};

inline double decibels(double level, double reference)
{
    return level > 0 ? 20.0 * std::log10(level / reference) : -1000.0;
}

// Each side of got against ref is what c expects, within tolerance decibels;
// a side expected near silence (-90 dB and below) must be under silentBelow,
// since the 16-bit samples round to nothing there.
template <typename Levels>
void expectAttenuation(const Levels& got, const Levels& ref, const VolumeBalanceCase& c, double tolerance,
                       double silentBelow)
{
    const auto expectSide = [&](double level, double against, double wanted) {
        const double db = decibels(level, against);
        if (wanted <= -90)
            EXPECT_LT(db, silentBelow);
        else
            EXPECT_NEAR(db, wanted, tolerance);
    };
    expectSide(got.left, ref.left, c.leftDb);
    expectSide(got.right, ref.right, c.rightDb);
}

} // namespace corvala::audio::fixtures
