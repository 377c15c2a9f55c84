#pragma once

#include "app/gui/rules/AddFilesOutcome.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::gui {

// An audio channel as the Audio page shows it: one line per item in play order,
// a sound file's full path or a pause written "Delay %d seconds", and the
// channel's levels and repeat flag. The page edits the lines; the channel is
// then rebuilt from them, so the lines are the one truth while the page is open.
struct AudioChannelState {
    QStringList lines;
    int volume = -900;
    int balance = 0;
    bool repeat = false;

    bool operator==(const AudioChannelState&) const = default;
};

namespace audio_lines {

inline constexpr int DelayMinSeconds = 0;
inline constexpr int DelayMaxSeconds = 600;
inline constexpr int DelayDefaultSeconds = 10;

QString delayLine(int seconds);
// A line whose first five characters are "Delay" stands for a pause.
bool isDelayLine(const QString& line);
// The seconds of "Delay %d seconds": the leading whole number after "Delay ",
// as a C scan would read it. Empty when there is none or it does not fit.
std::optional<int> parseDelayLine(const QString& line);

QStringList linesOfChannel(const app::ProjectDoc& doc, int channel);
AudioChannelState stateOfChannel(const app::ProjectDoc& doc, int channel);
// Empties the channel, then adds each line in order: a pause for a delay line
// (a line that names no number is a pause of 0 seconds), a sound file otherwise.
void rebuildChannel(app::ProjectDoc& doc, int channel, const QStringList& lines);
// Levels and repeat first, then the items, as the wizard writes a channel.
void writeChannel(app::ProjectDoc& doc, int channel, const AudioChannelState& state);

// "Add audio file": every file whose name holds an audio extension is appended
// to lines; the others are counted. When none passed the lines stay as they were
// and the outcome's message says so.
AddFilesOutcome appendAudioFiles(const QStringList& files, QStringList& lines);

} // namespace audio_lines
} // namespace corvala::gui
