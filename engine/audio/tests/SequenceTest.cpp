#include "engine/audio/Sequence.h"

#include "engine/audio/Track.h"
#include "engine/audio/tests/AudioTestFiles.h"

#include <gtest/gtest.h>

#include <thread>

namespace corvala::audio {
namespace {

using namespace std::chrono_literals;
using namespace fixtures;

// Sequences on a clock the test moves by hand, so that pauses can be checked to
// the nanosecond without waiting for them.
class SequenceTest : public ::testing::Test {
protected:
    std::unique_ptr<Sequence> makeSequence()
    {
        auto sequence = std::make_unique<Sequence>();
        sequence->setClock([this] { return now; });
        return sequence;
    }

    static Track* addTrack(Sequence& sequence, const std::string& path)
    {
        auto track = std::make_unique<Track>(base::ResourceLocation(path));
        Track* raw = track.get();
        sequence.addTrack(std::move(track));
        return raw;
    }

    // Steps the sequence every few milliseconds, as the animator does, while the
    // given item is current; false if it is still current after 20 s.
    static bool stepWhileOnItem(Sequence& sequence, unsigned item)
    {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (sequence.getCurrentItem() == item) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            EXPECT_TRUE(sequence.executeFrame());
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    std::chrono::nanoseconds now{1000s};
};

// File A, a pause of one second, file B, once and looping. The files play in real
// time into a capture that appends what was played, so the byte counts show that
// each file played to its end.
TEST_F(SequenceTest, TrackPauseTrackPlaysInOrderOnceOrLooping)
{
    for (bool looping : {false, true}) {
        SCOPED_TRACE(looping ? "looping" : "once");
        TempDir dir;
        const std::string capture = dir.file("played.f32");
        const ScopedAudioSink sink(captureSink(capture, Sync::RealTime));
        writeSineWav(dir.file("a.wav"), 250ms);
        writeSineWav(dir.file("b.wav"), 250ms, 2, 16000, 0.25);
        const std::uintmax_t fileBytes = capturedBytes(250ms);

        now = 1000s;
        const auto sequence = makeSequence();
        Track* a = addTrack(*sequence, dir.file("a.wav"));
        sequence->addDelay(1);
        Track* b = addTrack(*sequence, dir.file("b.wav"));
        sequence->setLooping(looping);

        ASSERT_TRUE(sequence->executeFrame());
        EXPECT_TRUE(a->isStarted());
        ASSERT_TRUE(stepWhileOnItem(*sequence, 0)) << "A never ended";
        EXPECT_EQ(sequence->getCurrentItem(), 1u);
        EXPECT_EQ(fileSize(capture), fileBytes) << "A played to its end";
        EXPECT_FALSE(a->isStarted()) << "A is idle again for its next turn";

        // The pause starts on the call after the one that reported A's end.
        now = 2000s;
        EXPECT_TRUE(sequence->executeFrame());
        now = 2001s;
        EXPECT_TRUE(sequence->executeFrame());
        EXPECT_EQ(sequence->getCurrentItem(), 1u) << "exactly one second is not yet past it";
        now = 2001s + 1ns;
        EXPECT_TRUE(sequence->executeFrame());
        EXPECT_EQ(sequence->getCurrentItem(), 2u);
        EXPECT_FALSE(b->isStarted()) << "B starts on the next call, not in the one that ends the pause";
        EXPECT_TRUE(sequence->executeFrame());
        EXPECT_TRUE(b->isStarted());

        ASSERT_TRUE(stepWhileOnItem(*sequence, 2)) << "B never ended";
        EXPECT_EQ(fileSize(capture), 2 * fileBytes) << "B played to its end, after the pause";

        if (!looping) {
            for (int i = 0; i < 5; ++i)
                EXPECT_FALSE(sequence->executeFrame());
            EXPECT_FALSE(a->isStarted());
            EXPECT_FALSE(b->isStarted());
        } else {
            // Past the end, the same call rewinds and starts A again.
            EXPECT_TRUE(sequence->executeFrame());
            EXPECT_EQ(sequence->getCurrentItem(), 0u);
            EXPECT_TRUE(a->isStarted());
            ASSERT_TRUE(stepWhileOnItem(*sequence, 0));
            EXPECT_EQ(fileSize(capture), 3 * fileBytes);
        }
    }
}

TEST_F(SequenceTest, APauseEndsOnlyOnceItsWholeLengthHasPassed)
{
    struct Case {
        const char* name;
        void (*add)(Sequence&);
        std::chrono::nanoseconds length;
    };
    const Case cases[] = {
        {"one second", [](Sequence& s) { s.addDelay(1); }, 1s},
        {"ten minutes, the longest the application offers", [](Sequence& s) { s.addDelay(600); }, 600s},
        {"250 ms", [](Sequence& s) { s.addDelay(250ms); }, 250ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pause = makeSequence();
        c.add(*pause);
        now = 5s;
        EXPECT_TRUE(pause->executeFrame()); // starts the clock of the pause
        now = 5s + c.length;
        EXPECT_TRUE(pause->executeFrame());
        EXPECT_EQ(pause->getCurrentItem(), 0u);
        now += 1ns;
        EXPECT_TRUE(pause->executeFrame());
        EXPECT_EQ(pause->getCurrentItem(), 1u);
        EXPECT_FALSE(pause->executeFrame());
    }
}

TEST_F(SequenceTest, AChannelOfPausesOnlyLoopsWithoutAPipeline)
{
    // An output that cannot be built would disable any channel that built one.
    const ScopedAudioSink sink("no-such-output-element");
    ::testing::internal::CaptureStderr();
    const auto sequence = makeSequence();
    sequence->addDelay(1);
    sequence->addDelay(2);
    sequence->setLooping(true);
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        for (unsigned item = 0; item < 2; ++item) {
            EXPECT_TRUE(sequence->executeFrame());
            EXPECT_EQ(sequence->getCurrentItem(), item);
            now += std::chrono::seconds(item + 1) + 1ns;
            EXPECT_TRUE(sequence->executeFrame());
        }
    }
    EXPECT_EQ(sequence->getPlayer(), nullptr);
    EXPECT_FALSE(sequence->isAudioDisabled());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

} // namespace
} // namespace corvala::audio
