#include "engine/audio/AudioMixer.h"

#include "engine/audio/Sequence.h"
#include "engine/audio/Track.h"
#include "engine/audio/tests/AudioTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace corvala::audio {
namespace {

using namespace std::chrono_literals;
using namespace fixtures;

std::unique_ptr<Sequence> sequenceOf(const std::vector<std::string>& files)
{
    auto sequence = std::make_unique<Sequence>();
    for (const std::string& file : files)
        sequence->addTrack(std::make_unique<Track>(base::ResourceLocation(file)));
    return sequence;
}

// Both ways the host silences a show cut the current file short and leave nothing
// playing. The file is two seconds long, longer than the other fixtures, so that
// cutting it short is told apart from letting it end even on a slow machine.
TEST(AudioMixerTest, ResetAndRemoveAllSequencesStopTheSoundAtOnce)
{
    for (bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "removeAllSequences" : "reset");
        TempDir dir;
        const std::string capture = dir.file("played.f32");
        const ScopedAudioSink sink(captureSink(capture, Sync::RealTime));
        writeSineWav(dir.file("long.wav"), 2s);

        AudioMixer mixer;
        mixer.addSequence(sequenceOf({dir.file("long.wav")}));
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (fileSize(capture) == 0 && std::chrono::steady_clock::now() < deadline) {
            mixer.executeFrame();
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_GT(fileSize(capture), 0u) << "the file never started playing";

        if (remove)
            mixer.removeAllSequences();
        else
            mixer.reset();
        const std::uintmax_t played = fileSize(capture);
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(fileSize(capture), played) << "sound went on after the stop";
        EXPECT_LT(played, capturedBytes(2s));

        if (remove) {
            EXPECT_EQ(mixer.getNumSequences(), 0);
            EXPECT_FALSE(mixer.executeFrame());
        } else {
            EXPECT_TRUE(mixer.executeFrame()) << "a reset channel starts again from its first file";
        }
    }
}

// An output that cannot be built leaves the show running without sound and says
// so once, however many channels try it; a channel of pauses is unaffected.
TEST(AudioMixerTest, ABrokenOutputDisablesAudioWithOneLine)
{
    const char* outputs[] = {"no-such-output-element", "fakesink no-such-property=1", "audiotestsrc"};
    for (const char* output : outputs) {
        SCOPED_TRACE(output);
        const ScopedAudioSink sink(output);
        ::testing::internal::CaptureStderr();
        AudioMixer mixer;
        auto first = sequenceOf({"/nonexistent/a.mp3"});
        auto second = sequenceOf({"/nonexistent/b.mp3", "/nonexistent/c.mp3"});
        auto pauses = std::make_unique<Sequence>();
        pauses->addDelay(1);
        Sequence* firstRaw = first.get();
        EXPECT_TRUE(first->isAudioDisabled());
        EXPECT_TRUE(second->isAudioDisabled());
        EXPECT_FALSE(pauses->isAudioDisabled());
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
}

} // namespace
} // namespace corvala::audio
