#pragma once

#include <QString>

namespace corvala::gui::delay_entry {

// The Delay dialog lets any whole number be typed, so that a number out of range
// is refused with a word instead of being cut to fit while it is typed (700
// becoming 70). Empty for a length the channel takes, else the message shown
// while the dialog stays open.
QString rangeMessage(long long seconds);

} // namespace corvala::gui::delay_entry
