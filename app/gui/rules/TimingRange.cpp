/*
 * Brings a project's timing values into the range the show compiler uses and describes any value
 * the Timing page cannot show as it is. showTiming runs the four times and the group size through
 * the compiler's own clampInfo, so the page sees the numbers the show really plays. outOfRangeNote
 * then checks that result against the page's limits: the bar's minute, the interval minimum and
 * the largest group the page lists.
 */
#include "app/gui/rules/TimingRange.h"

#include "app/gui/rules/TimingMath.h"
#include "engine/compiler/AutoShowParams.h"

#include <QStringList>

namespace corvala::gui::timing_range {

namespace {

// The largest group the page's list offers; a larger group earns a note line.
constexpr int MaxGroupOnPage = 9;

QString seconds(double value)
{
    // One decimal place, so a bar of 60 seconds reads "60.0".
    return QString::asprintf("%0.1f", value);
}

} // namespace

ShowTiming showTiming(float in, float stay, float out, float interval, int group)
{
    compiler::AutoShowParams::Info info;
    info.transInDuration = in;
    info.onStageDuration = stay;
    info.transOutDuration = out;
    info.transInDelay = interval;
    info.numImagesPerInterval = group;
    // clampInfo changes info in place, and the result is read back from it rather than from the
    // arguments.
    compiler::AutoShowParams::clampInfo(info);
    return {info.transInDuration, info.onStageDuration, info.transOutDuration, info.transInDelay,
            info.numImagesPerInterval};
}

QString outOfRangeNote(const ShowTiming& t)
{
    // 6000 hundredths are 60.0 seconds.
    const double barSeconds = TimingSegments::BarTotal / 100.0;
    QStringList lines;
    const struct {
        const char* name;
        float value;
    } times[] = {{"Transition In", t.in}, {"Stationary", t.stay}, {"Transition Out", t.out}};
    double onScreen = 0.0;
    for (const auto& time : times) {
        onScreen += time.value;
        if (time.value > barSeconds) {
            lines << QStringLiteral("%1 lasts %2 seconds; the bar shows at most %3.")
                         .arg(QLatin1String(time.name), seconds(time.value), seconds(barSeconds));
        }
    }
    // A half-hundredth of slack stops a float sum of times that together make exactly a minute
    // from earning a line through rounding alone.
    if (onScreen > barSeconds + 0.005) {
        lines << QStringLiteral("The times on screen add up to %1 seconds, more than the bar's minute.")
                     .arg(seconds(onScreen));
    }
    // At most one interval line appears, because the three checks form a chain: over a minute,
    // zero or below, or positive but under 5 hundredths.
    if (t.interval > barSeconds) {
        lines << QStringLiteral("The appearance interval is %1 seconds; the bar shows at most %2.")
                     .arg(seconds(t.interval), seconds(barSeconds));
    } else if (t.interval <= 0.0f) {
        lines << QStringLiteral("The appearance interval is 0: every group comes on screen at once.");
    } else if (timing::toHundredths(t.interval) < TimingSegments::MinInterval) {
        lines << QStringLiteral("The appearance interval is %1 seconds, shorter than the 0.05 this page sets.")
                     .arg(QString::number(static_cast<double>(t.interval), 'g', 3));
    }
    if (t.group > MaxGroupOnPage) {
        lines << QStringLiteral("%1 images come each interval, more than this page offers.").arg(t.group);
    }
    // With no breaches the caller gets an empty text, and the closing sentence only follows real
    // lines.
    if (lines.isEmpty()) {
        return {};
    }
    lines << QStringLiteral("The show uses these values as they are until they are changed on this page.");
    return lines.join(QLatin1Char('\n'));
}

} // namespace corvala::gui::timing_range
