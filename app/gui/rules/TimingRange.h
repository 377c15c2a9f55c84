#pragma once

#include <QString>

namespace corvala::gui::timing_range {

// The show's own timing values: the project's (or a hand-made style's) numbers
// brought into range the way the show compiler brings them (times 0 to an hour,
// a damaged one 0; groups of at least one picture).
struct ShowTiming {
    float in = 0.0f;
    float stay = 0.0f;
    float out = 0.0f;
    float interval = 0.0f;
    int group = 1;
};
ShowTiming showTiming(float in, float stay, float out, float interval, int group);

// The Timing page's bars hold a minute, its interval starts at 0.05 second and its
// list offers groups of 1 to 9. A value outside that is still what the show does,
// so the page says so rather than show it as if it were another: one line per such
// value, and what a change on the page does to them. Empty when the page can show
// every value as it is.
QString outOfRangeNote(const ShowTiming& t);

} // namespace corvala::gui::timing_range
