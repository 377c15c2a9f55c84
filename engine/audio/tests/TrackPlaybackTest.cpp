#include "engine/audio/Track.h"

#include "engine/audio/Sequence.h"
#include "engine/audio/tests/AudioTestFiles.h"
#include "engine/audio/tests/SequenceSteps.h"
#include "engine/audio/tests/UnplayableFiles.h"
#include "engine/audio/tests/VolumeBalanceCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <thread>

namespace corvala::audio {
namespace {

using namespace std::chrono_literals;
using namespace fixtures;

// Every format a channel may hold is decoded by the installed GStreamer plugins
// and plays to its end.
TEST(TrackPlaybackTest, EveryAudioFormatPlaysToItsEnd)
{
    struct Format {
        const char* file;
        const char* encoder; // null: a WAV written by hand
    };
    const Format formats[] = {
        {"a.wav", nullptr},    {"a.mp3", "lamemp3enc"},           {"a.ogg", "vorbisenc ! oggmux"},
        {"a.flac", "flacenc"}, {"a.wma", "avenc_wmav2 ! asfmux"},
    };
    for (const Format& format : formats) {
        SCOPED_TRACE(format.file);
        TempDir dir;
        const std::string file = dir.file(format.file);
        if (format.encoder)
            ASSERT_TRUE(encodeSine(file, format.encoder, 250ms)) << "cannot make the fixture";
        else
            writeSineWav(file, 250ms, 2, 44100);
        const std::string capture = dir.file("played.f32");
        const ScopedAudioSink sink(captureSink(capture, Sync::AsFastAsPossible));

        ::testing::internal::CaptureStderr();
        Sequence sequence;
        addTrack(sequence, file);
        ASSERT_TRUE(playToEnd(sequence));
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(log, "");
        // Lossy codecs pad the start and the end a little.
        const double seconds = static_cast<double>(fileSize(capture)) / (44100.0 * 2 * sizeof(float));
        EXPECT_GT(seconds, 0.24);
        EXPECT_LT(seconds, 0.40);
    }
}

// A file that cannot be played ends its track as if it had finished, with one
// line naming it, so that the rest of the playlist plays, and a looping channel
// gets past it on every pass without repeating the line.
TEST(TrackPlaybackTest, AFileThatCannotBePlayedEndsItsTrack)
{
    std::vector<UnplayableFile> badFiles = unplayableFiles();
    badFiles.push_back({"a picture, no sound in it", "picture.mp3",
                        [](const std::string& path) {
                            ASSERT_TRUE(
                                runPipeline("videotestsrc num-buffers=1 ! video/x-raw,width=8,height=8 ! pngenc ! "
                                            "filesink location=\"" +
                                            path + "\""));
                        },
                        // Mostly playbin fails such a file with an error, but now and then it
                        // plays it silently and never ends; enough passes to meet that case.
                        20});
    for (const UnplayableFile& bad : badFiles) {
        SCOPED_TRACE(bad.what);
        TempDir dir;
        const std::string badPath = dir.file(bad.name);
        bad.make(badPath);
        writeSineWav(dir.file("good.wav"), 250ms);
        const std::string capture = dir.file("played.f32");
        const ScopedAudioSink sink(captureSink(capture, Sync::AsFastAsPossible));

        ::testing::internal::CaptureStderr();
        Sequence sequence;
        addTrack(sequence, badPath);
        addTrack(sequence, dir.file("good.wav"));
        sequence.setLooping(true);
        const bool playlistWentOn =
            stepUntil(sequence, [&] { return fileSize(capture) >= bad.passes * capturedBytes(250ms); });
        sequence.reset();
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(playlistWentOn) << log;
        EXPECT_EQ(linesContaining(log, badPath), 1) << log;
    }
}

double channelLevel(const std::vector<float>& samples, std::size_t channel)
{
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = channel; i < samples.size(); i += 2, ++count)
        sum += static_cast<double>(samples[i]) * samples[i];
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

struct Levels {
    double left;
    double right;
};

Levels playAndMeasure(int channels, long volume, long balance)
{
    TempDir dir;
    writeSineWav(dir.file("tone.wav"), 250ms, channels);
    const std::string capture = dir.file("played.f32");
    const ScopedAudioSink sink(captureSink(capture, Sync::AsFastAsPossible));
    Sequence sequence;
    addTrack(sequence, dir.file("tone.wav"), volume, balance);
    EXPECT_TRUE(playToEnd(sequence));
    const std::vector<float> samples = readFloats(capture);
    EXPECT_EQ(samples.size() * sizeof(float), capturedBytes(250ms));
    return {channelLevel(samples, 0), channelLevel(samples, 1)};
}

// Volume and balance measured on what the pipeline plays, against the same file
// played at full volume and centred: the volume lowers both sides by its value in
// hundredths of a decibel, the balance lowers the opposite side only.
TEST(TrackPlaybackTest, VolumeAndBalanceAttenuateTheDecodedOutput)
{
    const Levels reference[] = {playAndMeasure(1, 0, 0), playAndMeasure(2, 0, 0)};
    for (const Levels& level : reference) {
        ASSERT_GT(level.left, 0.3);
        ASSERT_NEAR(level.left, level.right, 1e-6) << "a centred file keeps both sides equal";
    }

    for (const VolumeBalanceCase& c : volumeBalanceCases) {
        SCOPED_TRACE(::testing::Message()
                     << c.channels << " channel(s), volume " << c.volume << ", balance " << c.balance);
        const Levels ref = reference[c.channels - 1];
        const Levels got = playAndMeasure(c.channels, c.volume, c.balance);
        // Near silence the 16-bit samples of the file round to nothing.
        expectAttenuation(got, ref, c, 0.05, -90.0);
    }
}

} // namespace
} // namespace corvala::audio
