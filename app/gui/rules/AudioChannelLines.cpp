/*
 * Converts an audio channel between the project document and the text lines the Audio page edits:
 * linesOfChannel and stateOfChannel read a channel out, rebuildChannel and writeChannel clear it
 * and add the lines back in order, and the delay helpers format and parse the pause lines that sit
 * among the file paths.
 */
#include "app/gui/rules/AudioChannelLines.h"

#include "app/project/AudioObject.h"
#include "app/project/ProjectDoc.h"

#include <limits>

namespace corvala::gui::audio_lines {

QString delayLine(int seconds)
{
    return QStringLiteral("Delay %1 seconds").arg(seconds);
}

bool isDelayLine(const QString& line)
{
    return line.startsWith(QLatin1String("Delay"));
}

std::optional<int> parseDelayLine(const QString& line)
{
    if (!isDelayLine(line)) {
        return std::nullopt;
    }
    // The scan skips white space, takes an optional sign and then digits.
    qsizetype i = 5;
    // Index 5 is the first character after "Delay"; for "Delay 12 seconds" this loop stops at 6,
    // the digits end at 8, and the slice is "12".
    while (i < line.size() && line[i].isSpace()) {
        ++i;
    }
    const qsizetype start = i;
    // start is taken before the sign, so the sign stays in the slice: "Delay -3 seconds" yields
    // "-3".
    if (i < line.size() && (line[i] == QLatin1Char('-') || line[i] == QLatin1Char('+'))) {
        ++i;
    }
    const qsizetype digits = i;
    // Only ASCII digits extend the run, since QChar::isDigit also accepts digits of other scripts.
    while (i < line.size() && line[i].isDigit() && line[i].unicode() < 128) {
        ++i;
    }
    if (i == digits) {
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong value = line.mid(start, i - start).toLongLong(&ok);
    // A number beyond qlonglong fails ok, one beyond int fails the range test; both give no value,
    // which rebuildChannel turns into a pause of 0.
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

QStringList linesOfChannel(const app::ProjectDoc& doc, int channel)
{
    QStringList lines;
    for (int i = 0; i < doc.audioCount(channel); ++i) {
        const app::AudioObject* item = doc.audioItem(channel, i);
        lines << (item->isPause() ? delayLine(item->getPauseSeconds()) : QString::fromStdString(item->getPath()));
    }
    return lines;
}

AudioChannelState stateOfChannel(const app::ProjectDoc& doc, int channel)
{
    return AudioChannelState{linesOfChannel(doc, channel), doc.getVolume(channel), doc.getBalance(channel),
                             doc.getRepeat(channel)};
}

void rebuildChannel(app::ProjectDoc& doc, int channel, const QStringList& lines)
{
    doc.clearAudio(channel);
    for (const QString& line : lines) {
        if (isDelayLine(line)) {
            doc.addDelay(channel, parseDelayLine(line).value_or(0));
        } else {
            doc.addAudioFile(channel, line.toStdString());
        }
    }
}

void writeChannel(app::ProjectDoc& doc, int channel, const AudioChannelState& state)
{
    doc.setVolume(channel, state.volume);
    doc.setBalance(channel, state.balance);
    doc.setRepeat(channel, state.repeat);
    rebuildChannel(doc, channel, state.lines);
}

AddFilesOutcome appendAudioFiles(const QStringList& files, QStringList& lines)
{
    AddFilesOutcome outcome;
    QStringList added;
    for (const QString& file : files) {
        if (isAudioFileName(file)) {
            added << file;
            outcome.countAdded();
        } else {
            outcome.countInvalid();
        }
    }
    // The accepted files are appended in one step after the scan, in the order they were selected;
    // no duplicate check is made.
    lines << added;
    return outcome;
}

} // namespace corvala::gui::audio_lines
