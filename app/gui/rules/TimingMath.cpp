/*
 * Converts the in, stay, out and interval times between float seconds and integer hundredths on
 * bars of BarTotal hundredths, and edits them with arrow steps and proportional scaling. The
 * on-screen time (in + stay + out) and the interval each have a rest, the part of the bar they
 * leave free, and every edit keeps it in step. The file also formats totals and show lengths and
 * reports which of the four times differ from the project's.
 */
#include "app/gui/rules/TimingMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvala::gui {

void TimingSegments::recomputeRests()
{
    rest = BarTotal - onScreen();
    intervalRest = BarTotal - interval;
}

namespace timing {

int toHundredths(float seconds)
{
    // The small addition keeps a product that float error leaves just below a whole hundredth from
    // truncating one short.
    const float h = seconds * 100.0f + 0.005f;
    // A damaged value can be anything; the bars hold a minute.
    if (!(h > 0.0f)) {
        return 0;
    }
    // NaN fails the test above and gives 0; huge values and infinity stop at a quarter of the int
    // maximum instead of overflowing the cast.
    return h >= static_cast<float>(std::numeric_limits<int>::max() / 4) ? std::numeric_limits<int>::max() / 4
                                                                        : static_cast<int>(h);
}

float toSeconds(int hundredths)
{
    return static_cast<float>(hundredths) * 0.01f;
}

TimingSegments fromTimes(float in, float stay, float out, float interval)
{
    TimingSegments s;
    // Each segment is capped at one bar before the rests are derived, yet the on-screen rest can
    // still be negative when in + stay + out exceeds the bar.
    s.in = std::min(toHundredths(in), TimingSegments::BarTotal);
    s.stay = std::min(toHundredths(stay), TimingSegments::BarTotal);
    s.out = std::min(toHundredths(out), TimingSegments::BarTotal);
    s.interval = std::min(toHundredths(interval), TimingSegments::BarTotal);
    s.recomputeRests();
    return s;
}

void applyMinimumInterval(TimingSegments& s)
{
    if (s.interval < TimingSegments::MinInterval) {
        s.interval = TimingSegments::MinInterval;
        s.intervalRest = TimingSegments::BarTotal - TimingSegments::MinInterval;
    }
}

namespace {

int& segmentOf(TimingSegments& s, TimingSegment segment)
{
    switch (segment) {
    case TimingSegment::In:
        return s.in;
    case TimingSegment::Stay:
        return s.stay;
    case TimingSegment::Out:
        return s.out;
    case TimingSegment::Interval:
        break;
    }
    // Interval, and any value outside the enum, maps to the interval.
    return s.interval;
}

bool scale(TimingSegments& s, int d)
{
    const int t = s.onScreen();
    if (t <= 0) {
        return false; // nothing to grow or shrink in proportion to
    }
    // Each segment, the interval too, grows by d in proportion to its share of the on-screen time,
    // truncated, with the product taken in long long. With in 100, stay 200, out 100, interval 300
    // and d = 40, they grow by 10, 20, 10 and 30.
    for (int* v : {&s.in, &s.stay, &s.out, &s.interval}) {
        *v += static_cast<int>(static_cast<long long>(*v) * d / t);
    }
    // The interval grows by its share of the on-screen time and could pass the
    // bar (a 0.2 second show with a 20 second interval): it stops at a minute.
    s.interval = std::min(s.interval, TimingSegments::BarTotal);
    s.recomputeRests();
    applyMinimumInterval(s);
    return true;
}

} // namespace

void arrow(TimingSegments& s, TimingSegment segment, ArrowDirection direction)
{
    int& value = segmentOf(s, segment);
    int& rest = segment == TimingSegment::Interval ? s.intervalRest : s.rest;
    // A left step takes at most ArrowStep and never more than the segment holds; a right step
    // takes at most what the rest leaves, so the segment plus its rest stays the same.
    const int moved = direction == ArrowDirection::Left ? -std::min(TimingSegments::ArrowStep, std::max(value, 0))
                                                        : std::min(TimingSegments::ArrowStep, std::max(rest, 0));
    value += moved;
    rest -= moved;
    if (segment == TimingSegment::Interval) {
        applyMinimumInterval(s);
    }
}

bool shorter(TimingSegments& s)
{
    // Shrinking is refused below ShortestScalable on-screen time.
    return s.onScreen() >= TimingSegments::ShortestScalable && scale(s, -TimingSegments::ScaleStep);
}

bool longer(TimingSegments& s)
{
    const int t = s.onScreen();
    // Near a full bar the step is only the room left, so the on-screen time can reach but not
    // exceed BarTotal through this step.
    return t < TimingSegments::BarTotal && scale(s, std::min(TimingSegments::ScaleStep, TimingSegments::BarTotal - t));
}

int roundedTotal(const TimingSegments& s)
{
    int total = 0;
    for (const int h : {s.in, s.stay, s.out}) {
        const int digit = h % 10;
        // Each segment is rounded to a tenth of a second, and a last digit of 5 rounds down: 125
        // gives 120, 126 gives 130.
        total += digit <= 5 ? h - digit : h + (10 - digit);
    }
    return total;
}

QString secondsText(int hundredths)
{
    return QString::asprintf("%0.1f", static_cast<double>(toSeconds(hundredths)));
}

QString totalText(const TimingSegments& s)
{
    return QString::asprintf("Total: %0.1f seconds", static_cast<double>(toSeconds(roundedTotal(s))));
}

long long showLength(const TimingSegments& s, int records, int perInterval)
{
    const long long k = std::max(perInterval, 1);
    const long long groups = (std::max(records, 0) + k - 1) / k;
    if (groups == 0) {
        return 0;
    }
    const long long t = roundedTotal(s);
    // When the interval outlasts the on-screen time, every group takes a full interval; otherwise
    // the last group runs its whole on-screen time. 10 records, 2 per interval, an interval of 300
    // and a total of 500 give 4 * 300 + 500 = 1700.
    return s.interval > t ? groups * s.interval : (groups - 1) * s.interval + t;
}

QString showLengthText(long long hundredths)
{
    const double seconds = static_cast<double>(hundredths) / 100.0;
    if (seconds < 60.0) {
        return QString::asprintf("%0.1f seconds", seconds);
    }
    if (seconds < 3600.0) {
        return QString::asprintf("%0.1f minutes", seconds / 60.0);
    }
    return QString::asprintf("%0.1f hours", seconds / 3600.0);
}

int maxImagesOnScreen(float in, float stay, float out, float interval, int perInterval, int records)
{
    if (!(interval > 0.0f)) {
        return records;
    }
    // The number of intervals a record stays on screen, rounded up, times the records per
    // interval; a zero, negative or NaN interval, or a group count of a million or more, falls
    // back to all records.
    const float groups = std::ceil((stay + out + in) / interval);
    if (!(groups < 1.0e6f)) {
        return records;
    }
    return static_cast<int>(groups) * perInterval;
}

TimingWrites changedTimes(const TimingSegments& s, const TimingTimes& project)
{
    const auto changed = [](int hundredths, float seconds) {
        // The comparison is in hundredths, so a project value that differs by less than a
        // hundredth counts as unchanged and gets no write.
        return hundredths != toHundredths(seconds) ? std::optional<float>(toSeconds(hundredths)) : std::nullopt;
    };
    return {changed(s.interval, project.interval), changed(s.in, project.in), changed(s.stay, project.stay),
            changed(s.out, project.out)};
}

} // namespace timing
} // namespace corvala::gui
