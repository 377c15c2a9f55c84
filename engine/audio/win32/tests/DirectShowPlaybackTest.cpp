#include "engine/audio/AudioMixer.h"
#include "engine/audio/Sequence.h"
#include "engine/audio/Track.h"
#include "engine/audio/tests/SequenceSteps.h"
#include "engine/audio/tests/SoundFiles.h"
#include "engine/audio/tests/UnplayableFiles.h"
#include "engine/audio/tests/VolumeBalanceCases.h"
#include "engine/audio/win32/tests/SoundCapture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <thread>

namespace corvala::audio {
namespace {

using namespace std::chrono_literals;
using namespace fixtures;
namespace fs = std::filesystem;

// A folder of the test's own in the working folder, removed with the object.
class TestFolder {
public:
    TestFolder() : m_path(fs::current_path() / ("sound-" + std::to_string(::GetCurrentProcessId())))
    {
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TestFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    fs::path m_path;
};

std::string describe(const std::vector<Burst>& bursts)
{
    std::string text;
    for (const Burst& burst : bursts)
        text += "[at " + std::to_string(burst.startFrame) + ", " + std::to_string(burst.length().count()) + " ms, " +
                std::to_string(burst.left) + " / " + std::to_string(burst.right) + "] ";
    return text;
}

// The first files a Wine process plays lose all but their last tens of
// milliseconds while its sound stack starts up; the tests measure what follows.
class WarmUp : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!SoundCapture().available())
            return;
        const TestFolder folder;
        writeSineWav(folder.file("warm-up.wav"), 100ms, 2, 16000, 0.01);
        Sequence sequence;
        for (int i = 0; i < 3; ++i)
            addTrack(sequence, folder.file("warm-up.wav"));
        playToEnd(sequence);
    }
};
const auto* const warmUp = ::testing::AddGlobalTestEnvironment(new WarmUp);

class DirectShowPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!capture.available())
            GTEST_SKIP() << "no recorded sound output (run through with-sound-output.sh)";
    }

    SoundCapture capture;
    TestFolder folder;
};

// File A, a pause, file B, a pause, once and looping: each file plays to its end, in
// order, the pause lies between them, and a looping channel starts A again.
TEST_F(DirectShowPlaybackTest, TrackPauseTrackPlaysInOrderOnceOrLooping)
{
    writeSineWav(folder.file("a.wav"), 250ms, 2, 16000, 0.5);
    writeSineWav(folder.file("b.wav"), 250ms, 2, 16000, 0.25);
    for (bool looping : {false, true}) {
        SCOPED_TRACE(looping ? "looping" : "once");
        const std::size_t mark = capture.mark();
        Sequence sequence;
        Track& a = addTrack(sequence, folder.file("a.wav"));
        sequence.addDelay(400ms);
        addTrack(sequence, folder.file("b.wav"));
        // A pause after B too: the recording tells the files apart by the
        // silence between them, and a fast machine starts A again right after B.
        sequence.addDelay(400ms);
        sequence.setLooping(looping);
        if (looping) {
            // Round once, then on until A has started again and ended.
            ASSERT_TRUE(stepUntil(sequence, [&] { return sequence.getCurrentItem() == 3; }));
            ASSERT_TRUE(stepUntil(sequence, [&] { return sequence.getCurrentItem() == 0 && a.isStarted(); }));
            ASSERT_TRUE(stepUntil(sequence, [&] { return sequence.getCurrentItem() == 1; }));
        } else {
            ASSERT_TRUE(playToEnd(sequence));
        }

        // A gap shorter than the pause is the output running late (a busy
        // machine), not the end of a file.
        const std::vector<Burst> bursts = joinEqualLevels(capture.burstsSince(mark, 150ms));
        sequence.reset();
        const std::vector<double> levels =
            looping ? std::vector<double>{0.5, 0.25, 0.5} : std::vector<double>{0.5, 0.25};
        ASSERT_EQ(bursts.size(), levels.size()) << describe(bursts);
        for (std::size_t i = 0; i < bursts.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(bursts[i].left, levels[i] / std::sqrt(2.0), 0.01) << "A or B, in order";
            // Wine's output skips a little on a busy machine; a file cut short
            // loses far more.
            EXPECT_GE(bursts[i].length(), 150ms) << "played to its end " << describe(bursts);
            EXPECT_LE(bursts[i].length(), 350ms) << describe(bursts);
        }
        // The output may run late at the end of A, never early.
        const std::size_t pause = bursts[1].startFrame - (bursts[0].startFrame + bursts[0].frames);
        EXPECT_GE(pause, std::size_t{SoundCapture::rate * 300 / 1000});
    }
}

// Every format a channel may hold, decoded by the system's own filters, plays to
// its end.
TEST_F(DirectShowPlaybackTest, EveryAudioFormatPlaysToItsEnd)
{
    writeSineWav(folder.file("tone.wav"), 250ms, 2, 44100);
    // Made by the build (CMakeLists.txt) with the build machine's encoders.
    const std::string files[] = {folder.file("tone.wav"), "tone.mp3", "tone.ogg"};
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        if (!fs::exists(file)) {
            ADD_FAILURE() << "the build did not make the fixture";
            continue;
        }
        const std::size_t mark = capture.mark();
        ::testing::internal::CaptureStderr();
        Sequence sequence;
        addTrack(sequence, file);
        ASSERT_TRUE(playToEnd(sequence));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        const std::vector<Burst> bursts = capture.burstsSince(mark, 10s);
        ASSERT_EQ(bursts.size(), 1u) << describe(bursts);
        // Lossy codecs pad the start and the end a little.
        EXPECT_GE(bursts[0].length(), 150ms);
        EXPECT_LE(bursts[0].length(), 400ms);
    }
}

// A file that cannot be played ends its track as if it had finished, with one
// line naming it, so that the rest of the playlist plays, and a looping channel
// gets past it on every pass without repeating the line.
TEST_F(DirectShowPlaybackTest, AFileThatCannotBePlayedEndsItsTrack)
{
    const std::vector<UnplayableFile> badFiles = unplayableFiles();
    writeSineWav(folder.file("good.wav"), 250ms);
    for (const UnplayableFile& bad : badFiles) {
        SCOPED_TRACE(bad.what);
        const std::string badPath = folder.file(bad.name);
        bad.make(badPath);
        const std::size_t mark = capture.mark();

        ::testing::internal::CaptureStderr();
        Sequence sequence;
        addTrack(sequence, badPath);
        Track& good = addTrack(sequence, folder.file("good.wav"));
        sequence.setLooping(true);
        int goodPlays = 0;
        bool wasOnGood = false;
        const bool wentOn = stepUntil(sequence, [&] {
            const bool onGood = sequence.getCurrentItem() == 1 && good.isStarted();
            goodPlays += onGood && !wasOnGood ? 1 : 0;
            wasOnGood = onGood;
            return goodPlays == 2 && !onGood;
        });
        std::chrono::milliseconds sound{0};
        for (const Burst& burst : capture.burstsSince(mark, 150ms))
            sound += burst.length();
        sequence.reset();
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(wentOn) << log;
        EXPECT_EQ(linesContaining(log, badPath), 1) << log;
        EXPECT_GE(sound, 250ms) << "the good file, played to its end twice";
        EXPECT_LE(sound, 650ms);
    }
}

// Volume and balance measured on what the output played, against the same file
// played at full volume and centred: the volume lowers both sides by its value in
// hundredths of a decibel, the balance lowers the opposite side only.
TEST_F(DirectShowPlaybackTest, VolumeAndBalanceAttenuateWhatIsPlayed)
{
    // And one beyond both ends of the ranges, which are clamped.
    std::vector<VolumeBalanceCase> cases = volumeBalanceCases;
    cases.push_back({2, -20000, 30000, -100.0, -100.0});
    const auto playAndMeasure = [&](int channels, long volume, long balance) {
        const std::string file = folder.file("tone" + std::to_string(channels) + ".wav");
        writeSineWav(file, 250ms, channels);
        const std::size_t mark = capture.mark();
        Sequence sequence;
        addTrack(sequence, file, volume, balance);
        EXPECT_TRUE(playToEnd(sequence));
        const std::vector<Burst> bursts = capture.burstsSince(mark, 10s);
        return bursts.empty() ? Burst{} : bursts[0];
    };
    const Burst reference[] = {playAndMeasure(1, 0, 0), playAndMeasure(2, 0, 0)};
    for (const Burst& level : reference) {
        ASSERT_GT(level.left, 0.3);
        ASSERT_NEAR(level.left, level.right, 1e-3) << "a centred file keeps both sides equal";
    }

    for (const VolumeBalanceCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.channels << " channel(s), volume " << c.volume << ", balance " << c.balance);
        const Burst& ref = reference[c.channels - 1];
        const Burst got = playAndMeasure(c.channels, c.volume, c.balance);
        // Near silence the 16-bit output rounds to nothing.
        expectAttenuation(got, ref, c, 0.3, -70.0);
    }
}

// Both ways the host silences a show cut the current file short and leave nothing
// playing, and a new volume reaches the file that plays now.
TEST_F(DirectShowPlaybackTest, TheMixerStopsAndTurnsDownTheFileThatPlays)
{
    writeSineWav(folder.file("long.wav"), 2s);
    enum class Action { Reset, RemoveAll, TurnDown };
    for (Action action : {Action::Reset, Action::RemoveAll, Action::TurnDown}) {
        SCOPED_TRACE(static_cast<int>(action));
        const std::size_t mark = capture.mark();
        AudioMixer mixer;
        auto sequence = std::make_unique<Sequence>();
        addTrack(*sequence, folder.file("long.wav"));
        mixer.addSequence(std::move(sequence));
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (findBursts(capture.samplesSince(mark), 50ms).empty() && std::chrono::steady_clock::now() < deadline) {
            mixer.executeFrame();
            std::this_thread::sleep_for(2ms);
        }
        std::this_thread::sleep_for(200ms);
        switch (action) {
        case Action::Reset:
            mixer.reset();
            break;
        case Action::RemoveAll:
            mixer.removeAllSequences();
            break;
        case Action::TurnDown:
            mixer.setVolume(-2000);
            break;
        }
        const auto stepped = std::chrono::steady_clock::now() + 500ms;
        while (std::chrono::steady_clock::now() < stepped && mixer.executeFrame())
            std::this_thread::sleep_for(2ms);
        mixer.removeAllSequences();

        const std::vector<Burst> bursts = capture.burstsSince(mark, 10s);
        ASSERT_EQ(bursts.size(), 1u) << describe(bursts);
        if (action == Action::TurnDown) {
            // Full volume first, 20 dB lower at the end.
            const std::vector<std::int16_t> samples = capture.samplesSince(mark);
            const auto levelAt = [&](std::size_t frame) {
                const std::vector<std::int16_t> part(samples.begin() + 2 * frame,
                                                     samples.begin() + 2 * (frame + SoundCapture::rate / 20));
                const std::vector<Burst> found = findBursts(part, 50ms);
                return found.empty() ? 0.0 : found[0].left;
            };
            const double reference = 0.5 / std::sqrt(2.0);
            EXPECT_NEAR(decibels(levelAt(bursts[0].startFrame), reference), 0.0, 0.5);
            const std::size_t end = bursts[0].startFrame + bursts[0].frames;
            EXPECT_NEAR(decibels(levelAt(end - SoundCapture::rate / 10), reference), -20.0, 0.5);
        } else {
            EXPECT_LT(bursts[0].length(), 1500ms) << "sound went on after the stop";
        }
    }
}

// Without any sound output the show goes on silently: every channel says so in
// one line, none waits for a file that cannot play, and pauses still run.
TEST(DirectShowWithoutASoundOutput, ChannelsAreSilentAndNothingWaits)
{
    ::testing::internal::CaptureStderr();
    AudioMixer mixer;
    auto first = std::make_unique<Sequence>();
    addTrack(*first, "a.wav");
    auto second = std::make_unique<Sequence>();
    addTrack(*second, "b.wav");
    second->setLooping(true);
    auto pauses = std::make_unique<Sequence>();
    pauses->addDelay(1);
    EXPECT_TRUE(first->isAudioDisabled());
    EXPECT_TRUE(second->isAudioDisabled());
    EXPECT_FALSE(pauses->isAudioDisabled());
    Sequence* firstRaw = first.get();
    mixer.addSequence(std::move(first));
    mixer.addSequence(std::move(second));
    mixer.addSequence(std::move(pauses));
    EXPECT_TRUE(mixer.executeFrame()) << "the pause still runs";
    EXPECT_FALSE(firstRaw->executeFrame());
    mixer.removeAllSequences();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesContaining(log, "audio disabled"), 1) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

} // namespace
} // namespace corvala::audio
