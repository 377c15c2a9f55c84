#pragma once

#include <QString>

#include <optional>

namespace corvala::gui {

// The arithmetic of the Timing page. Its two bars hold whole hundredths of a
// second and always add up to one minute: the on-screen bar holds the times in,
// stationary and out plus a grey rest, the interval bar the appearance interval
// plus its rest. Every button of the page is one of the operations below, so
// the page itself only moves numbers between its controls and the project.
struct TimingSegments {
    static constexpr int BarTotal = 6000;
    static constexpr int MinInterval = 5;
    static constexpr int ArrowStep = 10;
    static constexpr int ScaleStep = 50;
    // "<" needs at least this much on screen to shorten it.
    static constexpr int ShortestScalable = 150;

    int in = 0;
    int stay = 0;
    int out = 0;
    // 6000 minus the three; negative only for a style whose times pass a minute.
    int rest = BarTotal;
    int interval = MinInterval;
    int intervalRest = BarTotal - MinInterval;

    int onScreen() const { return in + stay + out; }
    void recomputeRests();
    bool operator==(const TimingSegments&) const = default;
};

enum class TimingSegment { In, Stay, Out, Interval };
enum class ArrowDirection { Left, Right };

namespace timing {

// Seconds to hundredths as the integer part of seconds * 100 + 0.005, in single
// precision; hundredths to seconds as hundredths * 0.01.
int toHundredths(float seconds);
float toSeconds(int hundredths);

TimingSegments fromTimes(float in, float stay, float out, float interval);

// An interval under 0.05 second becomes 0.05.
void applyMinimumInterval(TimingSegments& s);
// Left moves 0.1 second (or all the segment holds) to its rest, right moves 0.1
// second (or all the rest holds) from the rest; the interval then keeps its minimum.
void arrow(TimingSegments& s, TimingSegment segment, ArrowDirection direction);
// "<" and ">": every time, the interval included, grows or shrinks in proportion
// to the time on screen. False when the button does nothing.
bool shorter(TimingSegments& s);
bool longer(TimingSegments& s);

// Each on-screen time rounded to a tenth by its hundredths digit (0..5 down,
// 6..9 up), summed: hundredths.
int roundedTotal(const TimingSegments& s);
QString totalText(const TimingSegments& s);
QString secondsText(int hundredths);

// The show's length in hundredths for records pictures in groups of perInterval.
long long showLength(const TimingSegments& s, int records, int perInterval);
QString showLengthText(long long hundredths);

// How many pictures can be on screen at once, computed from the project's own
// times. With no interval every picture can be: the record count is shown.
int maxImagesOnScreen(float in, float stay, float out, float interval, int perInterval, int records);

// The project's four times, in seconds.
struct TimingTimes {
    float interval = 0.0f;
    float in = 0.0f;
    float stay = 0.0f;
    float out = 0.0f;
};
// What the page writes back: each time whose hundredths differ from the project's,
// so that a time the page only shows rounded keeps its own value.
struct TimingWrites {
    std::optional<float> interval;
    std::optional<float> in;
    std::optional<float> stay;
    std::optional<float> out;
};
TimingWrites changedTimes(const TimingSegments& s, const TimingTimes& project);

} // namespace timing
} // namespace corvala::gui
