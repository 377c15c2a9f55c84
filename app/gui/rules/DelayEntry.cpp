/*
 * Checks a typed delay against the audio channel's inclusive bounds, returning an empty string
 * inside them and otherwise a message naming both bounds.
 */
#include "app/gui/rules/DelayEntry.h"

#include "app/gui/rules/AudioChannelLines.h"

namespace corvala::gui::delay_entry {

QString rangeMessage(long long seconds)
{
    if (seconds >= audio_lines::DelayMinSeconds && seconds <= audio_lines::DelayMaxSeconds) {
        return {};
    }
    return QStringLiteral("Please enter a whole number of seconds from %1 to %2.")
        .arg(audio_lines::DelayMinSeconds)
        .arg(audio_lines::DelayMaxSeconds);
}

} // namespace corvala::gui::delay_entry
