#include "app/gui/rules/TimingMath.h"

#include <gtest/gtest.h>

namespace corvala::gui {
namespace {

TimingSegments segments(int in, int stay, int out, int interval)
{
    TimingSegments s;
    s.in = in;
    s.stay = stay;
    s.out = out;
    s.interval = interval;
    s.recomputeRests();
    return s;
}

TEST(TimingMath, SecondsBecomeHundredthsInSinglePrecision)
{
    const struct {
        float seconds;
        int hundredths;
    } cases[] = {{4.1f, 410}, {6.1f, 610}, {0.5f, 50}, {0.0f, 0}, {60.0f, 6000}, {0.0049f, 0}, {-1.0f, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(timing::toHundredths(c.seconds), c.hundredths) << c.seconds;
    }
    EXPECT_FLOAT_EQ(timing::toSeconds(67), 0.67f);
    // A style's times pass a minute only in a damaged file; the bar shows a minute.
    EXPECT_EQ(timing::fromTimes(70.0f, 0, 0, 1.0f).in, 6000);
    EXPECT_EQ(timing::fromTimes(40.0f, 30.0f, 0, 1.0f).rest, -1000);
}

// A time is written back only when the page changed its hundredths: a project's
// 1.234 s, shown as 1.23, stays 1.234 until its own segment moves.
TEST(TimingMath, OnlyTimesWhoseHundredthsChangedAreWritten)
{
    const timing::TimingTimes project{1.234f, 0.5f, 4.0f, 0.5f};
    const struct {
        TimingSegments page;
        bool interval, in, stay, out;
    } cases[] = {
        {segments(50, 400, 50, 123), false, false, false, false},
        {segments(60, 400, 50, 123), false, true, false, false},
        {segments(50, 400, 50, 130), true, false, false, false},
        {segments(50, 390, 40, 123), false, false, true, true},
    };
    for (const auto& c : cases) {
        const timing::TimingWrites writes = timing::changedTimes(c.page, project);
        EXPECT_EQ(writes.interval.has_value(), c.interval) << c.page.interval;
        EXPECT_EQ(writes.in.has_value(), c.in) << c.page.in;
        EXPECT_EQ(writes.stay.has_value(), c.stay) << c.page.stay;
        EXPECT_EQ(writes.out.has_value(), c.out) << c.page.out;
    }
    EXPECT_FLOAT_EQ(*timing::changedTimes(segments(60, 400, 50, 123), project).in, 0.6f);
}

TEST(TimingMath, TheTotalRoundsEachTimeByItsHundredthsDigit)
{
    const struct {
        TimingSegments s;
        const char* text;
    } cases[] = {
        {segments(200, 0, 200, 400), "Total: 4.0 seconds"},
        {segments(125, 125, 125, 400), "Total: 3.6 seconds"},
        {segments(126, 0, 0, 400), "Total: 1.3 seconds"},
        {segments(9, 1, 0, 400), "Total: 0.1 seconds"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(timing::totalText(c.s).toStdString(), c.text);
    }
}

TEST(TimingMath, ShowLengthsAreShownInSecondsMinutesAndHours)
{
    const struct {
        TimingSegments s;
        int records, perInterval;
        const char* text;
    } cases[] = {
        {segments(200, 0, 200, 200), 10, 3, "10.0 seconds"}, // (4 - 1) x 2.0 + 4.0
        {segments(200, 0, 200, 200), 100, 3, "1.2 minutes"}, // 33 x 2.0 + 4.0 = 70 s
        {segments(100, 100, 0, 500), 4, 1, "20.0 seconds"},  // an interval longer than the total
        {segments(200, 0, 200, 200), 10000, 1, "5.6 hours"}, {segments(200, 0, 200, 200), 0, 3, "0.0 seconds"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(timing::showLengthText(timing::showLength(c.s, c.records, c.perInterval)).toStdString(), c.text)
            << c.records;
    }
}

TEST(TimingMath, MaximumImagesOnScreen)
{
    EXPECT_EQ(timing::maxImagesOnScreen(2.0f, 2.0f, 2.0f, 4.0f, 3, 50), 6);
    EXPECT_EQ(timing::maxImagesOnScreen(0.0f, 2.0f, 0.0f, 2.0f, 1, 50), 1);
    // No interval: every picture can be on screen at once.
    EXPECT_EQ(timing::maxImagesOnScreen(2.0f, 2.0f, 2.0f, 0.0f, 3, 50), 50);
}

TEST(TimingMath, ShorterAndLongerScaleEveryTimeInProportion)
{
    // The example of the page: 1.0, 0.5, 0.0 and an interval of 1.0 second.
    TimingSegments s = segments(100, 50, 0, 100);
    ASSERT_TRUE(timing::shorter(s));
    EXPECT_EQ(s, segments(67, 34, 0, 67));
    EXPECT_EQ(s.rest, 6000 - 101);
    EXPECT_EQ(s.intervalRest, 6000 - 67);
    // 1.01 seconds on screen is too little to shorten.
    EXPECT_FALSE(timing::shorter(s));
    EXPECT_EQ(s, segments(67, 34, 0, 67));

    s = segments(100, 50, 0, 100);
    ASSERT_TRUE(timing::longer(s));
    EXPECT_EQ(s, segments(133, 66, 0, 133));

    // Near the end of the bar only what is left is added.
    s = segments(5000, 980, 0, 100);
    ASSERT_TRUE(timing::longer(s));
    EXPECT_EQ(s.onScreen(), 5999); // each share truncated: 16 + 3
    EXPECT_EQ(s.rest, 1);
    s = segments(3000, 3000, 0, 100);
    EXPECT_FALSE(timing::longer(s));

    // The interval grows with the time on screen but never past the bar.
    s = segments(20, 0, 0, 2000);
    ASSERT_TRUE(timing::longer(s));
    EXPECT_EQ(s.in, 70);
    EXPECT_EQ(s.interval, 6000);
    EXPECT_EQ(s.intervalRest, 0);

    // Nothing on screen: no proportion to keep, nothing happens.
    s = segments(0, 0, 0, 300);
    EXPECT_FALSE(timing::longer(s));
    EXPECT_EQ(s, segments(0, 0, 0, 300));

    // Shrinking keeps the smallest interval.
    s = segments(150, 0, 0, 6);
    ASSERT_TRUE(timing::shorter(s));
    EXPECT_EQ(s.interval, 5);
}

TEST(TimingMath, ArrowsMoveATenthWithinTheBar)
{
    const struct {
        const char* name;
        TimingSegments start;
        TimingSegment segment;
        ArrowDirection direction;
        TimingSegments end;
    } cases[] = {
        {"in right", segments(100, 0, 0, 100), TimingSegment::In, ArrowDirection::Right, segments(110, 0, 0, 100)},
        {"in left at 0", segments(0, 0, 0, 100), TimingSegment::In, ArrowDirection::Left, segments(0, 0, 0, 100)},
        {"stay left partial", segments(0, 4, 0, 100), TimingSegment::Stay, ArrowDirection::Left,
         segments(0, 0, 0, 100)},
        {"out right, full bar", segments(2000, 2000, 1995, 100), TimingSegment::Out, ArrowDirection::Right,
         segments(2000, 2000, 2000, 100)},
        {"interval left at 0.05", segments(100, 0, 0, 5), TimingSegment::Interval, ArrowDirection::Left,
         segments(100, 0, 0, 5)},
        {"interval left at 0.1", segments(100, 0, 0, 10), TimingSegment::Interval, ArrowDirection::Left,
         segments(100, 0, 0, 5)},
        {"interval right at the end", segments(100, 0, 0, 5996), TimingSegment::Interval, ArrowDirection::Right,
         segments(100, 0, 0, 6000)},
    };
    for (const auto& c : cases) {
        TimingSegments s = c.start;
        timing::arrow(s, c.segment, c.direction);
        EXPECT_EQ(s, c.end) << c.name;
        EXPECT_EQ(s.onScreen() + s.rest, 6000) << c.name;
        EXPECT_EQ(s.interval + s.intervalRest, 6000) << c.name;
    }
}

} // namespace
} // namespace corvala::gui
