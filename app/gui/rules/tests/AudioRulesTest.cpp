/*
 * Tests the audio page's rules. It covers the mapping between bar positions and stored volume and
 * balance, and the "Delay N seconds" lines that stand for pauses. It also covers appending chosen
 * files to a channel's lines, rebuilding a project channel from lines and reading it back, and the
 * toolbar edits of AudioChannelList. Every table case puts its input in the failure message.
 */
#include "app/gui/rules/AudioChannelLines.h"
#include "app/gui/rules/AudioChannelList.h"
#include "app/gui/rules/AudioLevelMapping.h"
#include "app/project/AudioObject.h"
#include "app/project/tests/ProjectDocFixture.h"

#include <climits>

namespace corvala::gui {
namespace {

using namespace audio_levels;

TEST(AudioLevels, PositionsBecomeLevels)
{
    // Volume reads position 200 as 0, 100 as -900 and 0 as -9900, and holds at those ends past the
    // bar. Balance mirrors it: position p gives the negative of volume at 200 - p, so 1 gives 2
    // and 199 gives 9672. Negative positions give the negative of the positive ones.
    const struct {
        int position;
        int volume;
        int balance;
    } cases[] = {
        {200, 0, 9900},       {100, -900, 900},     {0, -9900, 0},
        {1, -9672, 2},        {199, -2, 9672},      {-100, -9900, -900}, // below the volume bar: its end
        {-200, -9900, -9900}, {-201, -9900, -9900}, {250, 0, 9900},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(volumeFromPosition(c.position), c.volume) << c.position;
        EXPECT_EQ(balanceFromPosition(c.position), c.balance) << c.position;
    }
}

// Stored levels may be any number; each lands on a position its bar has.
TEST(AudioLevels, StoredLevelsBecomePositionsWithinTheBars)
{
    // Stored levels outside the bars land on their ends, INT_MIN and INT_MAX included. Values
    // between points snap to a position: a volume of -50 still reads 200, -150 reads 169, and a
    // balance of 100 reads 30.
    const struct {
        int stored;
        int volumePosition;
        int balancePosition;
    } cases[] = {
        {0, 200, 0},        {-900, 100, -100},   {900, 200, 100},   {-9900, 0, -200}, {-10000, 0, -200},
        {-50, 200, 0},      {-150, 169, -30},    {10000, 200, 200}, {100, 200, 30},   {5000, 200, 170},
        {INT_MIN, 0, -200}, {INT_MAX, 200, 200}, {-20000, 0, -200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(positionFromVolume(c.stored), c.volumePosition) << c.stored;
        EXPECT_EQ(positionFromBalance(c.stored), c.balancePosition) << c.stored;
    }
}

TEST(AudioLines, DelayLinesAreWrittenAndReadAsAScanWould)
{
    // A delay line is any line starting with "Delay" in that case. "Delayed.mp3" counts as one but
    // yields no number, and so does a number too large to parse. A negative number is kept, and a
    // path merely holding the words is not a delay line.
    EXPECT_EQ(audio_lines::delayLine(10), "Delay 10 seconds");
    const struct {
        const char* line;
        bool isDelay;
        std::optional<int> seconds;
    } cases[] = {
        {"Delay 10 seconds", true, 10},
        {"Delay 0 seconds", true, 0},
        {"Delay 600 seconds", true, 600},
        {"Delay -3 seconds", true, -3},
        {"Delay7", true, 7},
        {"Delay", true, std::nullopt},
        {"Delayed.mp3", true, std::nullopt},
        {"Delay 99999999999 seconds", true, std::nullopt},
        {"delay 5 seconds", false, std::nullopt},
        {"/music/Delay 5 seconds.mp3", false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(audio_lines::isDelayLine(QString::fromUtf8(c.line)), c.isDelay) << c.line;
        EXPECT_EQ(audio_lines::parseDelayLine(QString::fromUtf8(c.line)), c.seconds) << c.line;
    }
}

TEST(AudioLines, OnlyAudioFilesAreAppended)
{
    const struct {
        QStringList chosen;
        QStringList lines; // after, starting from one line
        const char* message;
    } cases[] = {
        {{"/m/a.mp3", "/m/notes.txt", "/m/b.WAV"},
         {"Delay 1 seconds", "/m/a.mp3", "/m/b.WAV"},
         "Some of the selected files have unknown file types and were not added to project."},
        {{"/m/notes.txt", "/m/c.doc"}, {"Delay 1 seconds"}, "Invalid file type. File(s) not added to project."},
        {{"/m/c.wma"}, {"Delay 1 seconds", "/m/c.wma"}, ""},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh list holding one delay line, so kept files show up after
        // it.
        QStringList lines{"Delay 1 seconds"};
        const AddFilesOutcome outcome = audio_lines::appendAudioFiles(c.chosen, lines);
        EXPECT_EQ(lines, c.lines) << c.chosen.join(',').toStdString();
        EXPECT_EQ(outcome.message().toStdString(), c.message);
    }
}

class AudioChannelRebuild : public app::testing::ProjectDocFixture {};

TEST_F(AudioChannelRebuild, LinesBecomeTheChannelAndBack)
{
    // Channel 2 starts with an old item. The count of four shows rebuildChannel replaces rather
    // than appends, and channel 1 is untouched.
    m_doc.addAudioFile(2, "/old.mp3");
    const QStringList lines{"/m/a.mp3", "Delay 5 seconds", "/m/b.wav", "Delayed"};
    audio_lines::rebuildChannel(m_doc, 2, lines);
    ASSERT_EQ(m_doc.audioCount(2), 4);
    EXPECT_EQ(m_doc.audioItem(2, 0)->getPath(), "/m/a.mp3");
    EXPECT_TRUE(m_doc.audioItem(2, 1)->isPause());
    EXPECT_EQ(m_doc.audioItem(2, 1)->getPauseSeconds(), 5);
    EXPECT_EQ(m_doc.audioItem(2, 2)->getPath(), "/m/b.wav");
    // The numberless "Delayed" line becomes a 0-second pause, so reading the channel back writes
    // it as "Delay 0 seconds".
    EXPECT_EQ(m_doc.audioItem(2, 3)->getPauseSeconds(), 0) << "a delay line without a number";
    EXPECT_EQ(m_doc.audioCount(1), 0);
    EXPECT_EQ(audio_lines::linesOfChannel(m_doc, 2),
              (QStringList{"/m/a.mp3", "Delay 5 seconds", "/m/b.wav", "Delay 0 seconds"}));

    // Writing a whole state then reading it back gives the same lines, both level values and the
    // flag.
    audio_lines::writeChannel(m_doc, 1, AudioChannelState{{"Delay 3 seconds"}, -2100, 400, true});
    EXPECT_EQ(audio_lines::stateOfChannel(m_doc, 1), (AudioChannelState{{"Delay 3 seconds"}, -2100, 400, true}));
}

// Each toolbar command as one edit of a channel's items, in a row: the lines and
// the current row after it, and whether the command did anything.
TEST(AudioChannelList, EditsKeepTheCurrentRowOnTheirLine)
{
    enum class Edit { Up, Down, Remove, Clear, Append, Replace, Pick };
    // Every step acts on the list the step before left. The current row follows its line through
    // moves, and an edit that cannot apply reports no change. Picking row 9, which does not exist,
    // clears the current row, and a later Remove then does nothing.
    const struct {
        Edit edit;
        int row; // for Pick and Replace
        bool changed;
        QStringList lines;
        int current;
    } steps[] = {
        {Edit::Up, 0, false, {"a", "b", "c"}, -1}, // nothing current
        {Edit::Pick, 0, true, {"a", "b", "c"}, 0},
        {Edit::Up, 0, false, {"a", "b", "c"}, 0}, // the first stays first
        {Edit::Down, 0, true, {"b", "a", "c"}, 1},
        {Edit::Down, 0, true, {"b", "c", "a"}, 2},
        {Edit::Down, 0, false, {"b", "c", "a"}, 2}, // the last stays last
        {Edit::Remove, 0, true, {"b", "c"}, 1},     // the new last line is current
        {Edit::Pick, 0, true, {"b", "c"}, 0},
        {Edit::Remove, 0, true, {"c"}, 0}, // the next line takes the place
        {Edit::Append, 0, true, {"c", "Delay 5 seconds"}, 1},
        {Edit::Replace, 0, true, {"Delay 5 seconds", "Delay 5 seconds"}, 0},
        {Edit::Replace, 7, false, {"Delay 5 seconds", "Delay 5 seconds"}, 0},
        {Edit::Pick, 9, true, {"Delay 5 seconds", "Delay 5 seconds"}, -1}, // no such row: none
        {Edit::Remove, 0, false, {"Delay 5 seconds", "Delay 5 seconds"}, -1},
        {Edit::Clear, 0, true, {}, -1},
        {Edit::Clear, 0, false, {}, -1},
    };
    AudioChannelList items;
    // The list starts with a, b and c and no current row, so the first Up has nothing to move.
    items.assign({"a", "b", "c"}, -1);
    int n = 0;
    for (const auto& step : steps) {
        // Append and Pick return nothing, so changed stays true for them and their steps expect
        // true.
        bool changed = true;
        switch (step.edit) {
        case Edit::Up:
            changed = items.moveUp();
            break;
        case Edit::Down:
            changed = items.moveDown();
            break;
        case Edit::Remove:
            changed = items.removeCurrent();
            break;
        case Edit::Clear:
            changed = items.clear();
            break;
        case Edit::Append:
            items.append("Delay 5 seconds");
            break;
        case Edit::Replace:
            changed = items.replace(step.row, "Delay 5 seconds");
            break;
        case Edit::Pick:
            items.setCurrent(step.row);
            break;
        }
        // n names the failing step, since every step depends on those before it.
        EXPECT_EQ(changed, step.changed) << "step " << n;
        EXPECT_EQ(items.lines(), step.lines) << "step " << n;
        EXPECT_EQ(items.current(), step.current) << "step " << n;
        ++n;
    }
}

} // namespace
} // namespace corvala::gui
