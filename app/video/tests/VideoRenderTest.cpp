// Videos rendered by the real command and read back through GStreamer: what a
// player of the file would find (streams, size, rate, length), the pictures at
// chosen times and where the sound starts.

#include "app/video/ShowSoundtrack.h"
#include "base/TempFolder.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/PngWriter.h"
#include "tools/testing/CliRunner.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace corvala::video {
namespace {

using Rgb = std::array<int, 3>;

// All fields stay zero when discovery returns nothing, which fails every check that reads them.
struct Discovered {
    double seconds = 0.0;
    int videoStreams = 0;
    int audioStreams = 0;
    int width = 0;
    int height = 0;
    double framesPerSecond = 0.0;
};

// Discovers synchronously with a 30 s timeout. Duration is converted from nanoseconds to seconds.
// Width, height and rate come from the first video stream only.
Discovered discover(const std::string& path)
{
    Discovered found;
    GstDiscoverer* discoverer = gst_discoverer_new(30 * GST_SECOND, nullptr);
    gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri, nullptr);
    g_free(uri);
    if (info != nullptr) {
        found.seconds = static_cast<double>(gst_discoverer_info_get_duration(info)) / GST_SECOND;
        GList* videos = gst_discoverer_info_get_video_streams(info);
        GList* audios = gst_discoverer_info_get_audio_streams(info);
        found.videoStreams = static_cast<int>(g_list_length(videos));
        found.audioStreams = static_cast<int>(g_list_length(audios));
        if (videos != nullptr) {
            auto* video = GST_DISCOVERER_VIDEO_INFO(videos->data);
            found.width = static_cast<int>(gst_discoverer_video_info_get_width(video));
            found.height = static_cast<int>(gst_discoverer_video_info_get_height(video));
            found.framesPerSecond = static_cast<double>(gst_discoverer_video_info_get_framerate_num(video)) /
                                    gst_discoverer_video_info_get_framerate_denom(video);
        }
        gst_discoverer_stream_info_list_free(videos);
        gst_discoverer_stream_info_list_free(audios);
        gst_discoverer_info_unref(info);
    }
    g_object_unref(discoverer);
    return found;
}

// Every decoded picture's centre pixel by its time, and the sound as 16-bit stereo;
// on request every picture whole.
struct Decoded {
    std::map<double, Rgb> centres;
    std::vector<std::int16_t> sound;
    std::vector<std::vector<std::uint8_t>> frames;
};

void pullAll(GstElement* sink, const std::function<void(GstSample*)>& take)
{
    // appsink returns null at end-of-stream, which ends the loop. Each sample is released after
    // the callback, so take must not keep it.
    while (GstSample* sample = gst_app_sink_pull_sample(GST_APP_SINK(sink))) {
        take(sample);
        gst_sample_unref(sample);
    }
}

// decodebin's pads are linked by its name, d. sync=false lets the appsinks take samples as fast as
// decoding runs instead of at playback speed. Video is drained before audio; appsink keeps every
// unread buffer by default, so the audio branch does not stall meanwhile.
Decoded decode(const std::string& path, bool withSound, bool keepFrames = false)
{
    std::string description = "filesrc name=src ! decodebin name=d d. ! queue ! videoconvert ! "
                              "video/x-raw,format=RGBA ! appsink name=v sync=false";
    if (withSound) {
        description += " d. ! queue ! audioconvert ! audioresample ! "
                       "audio/x-raw,format=S16LE,rate=48000,channels=2,layout=interleaved ! appsink name=a sync=false";
    }
    GstElement* pipeline = gst_parse_launch(description.c_str(), nullptr);
    GstElement* source = gst_bin_get_by_name(GST_BIN(pipeline), "src");
    g_object_set(source, "location", path.c_str(), nullptr);
    gst_object_unref(source);
    GstElement* video = gst_bin_get_by_name(GST_BIN(pipeline), "v");
    GstElement* audio = withSound ? gst_bin_get_by_name(GST_BIN(pipeline), "a") : nullptr;
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    Decoded decoded;
    pullAll(video, [&](GstSample* sample) {
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        GstVideoInfo info;
        gst_video_info_from_caps(&info, gst_sample_get_caps(sample));
        GstMapInfo map;
        if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            // Byte offset of the centre pixel in RGBA: for 320 x 240 with a stride of 1280, row
            // 120 and column 160 give 153600 + 640 = 154240.
            const std::size_t at =
                static_cast<std::size_t>(GST_VIDEO_INFO_HEIGHT(&info) / 2) * GST_VIDEO_INFO_PLANE_STRIDE(&info, 0) +
                static_cast<std::size_t>(GST_VIDEO_INFO_WIDTH(&info) / 2) * 4;
            // Keyed by presentation time in seconds, so lookups by time find the picture shown
            // then.
            decoded.centres[static_cast<double>(GST_BUFFER_PTS(buffer)) / GST_SECOND] = {map.data[at], map.data[at + 1],
                                                                                         map.data[at + 2]};
            if (keepFrames) {
                decoded.frames.emplace_back(map.data, map.data + map.size);
            }
            gst_buffer_unmap(buffer, &map);
        }
    });
    if (audio != nullptr) {
        pullAll(audio, [&](GstSample* sample) {
            GstBuffer* buffer = gst_sample_get_buffer(sample);
            GstMapInfo map;
            if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
                const auto* values = reinterpret_cast<const std::int16_t*>(map.data);
                // Each 16-bit value is two bytes, so the mapped size halves to the value count.
                decoded.sound.insert(decoded.sound.end(), values, values + map.size / 2);
                gst_buffer_unmap(buffer, &map);
            }
        });
        gst_object_unref(audio);
    }
    gst_object_unref(video);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return decoded;
}

Rgb centreAt(const Decoded& decoded, double seconds)
{
    // Takes the first picture at or after the time; past the last one it gives -1s, which near
    // always rejects.
    const auto it = decoded.centres.lower_bound(seconds);
    return it == decoded.centres.end() ? Rgb{-1, -1, -1} : it->second;
}

bool near(const Rgb& seen, const Rgb& expected)
{
    for (int i = 0; i < 3; ++i) {
        // Up to 40 per channel counts as the same colour.
        if (std::abs(seen[i] - expected[i]) > 40) { // lossy video moves a flat colour a little
            return false;
        }
    }
    return true;
}

// The first moment the sound is louder than silence (a whisper above 0).
double soundStartsAt(const std::vector<std::int16_t>& sound)
{
    for (std::size_t i = 0; i < sound.size(); ++i) {
        if (std::abs(sound[i]) > 1000) {
            return static_cast<double>(i / 2) / 48000.0;
        }
    }
    return -1.0;
}

class VideoRenderTest : public ::testing::Test {
protected:
    // GStreamer is initialised once for the whole suite.
    static void SetUpTestSuite() { gst_init(nullptr, nullptr); }

    void SetUp() override
    {
        // Three flat pictures, red, green and blue, 160 x 120 with full alpha, saved as pics/0.png
        // to pics/2.png.
        const Rgb colours[] = {{230, 20, 20}, {20, 200, 20}, {20, 20, 230}};
        std::filesystem::create_directories(m_dir.file("pics"));
        for (int i = 0; i < 3; ++i) {
            render::PixelBuffer picture;
            picture.allocate(160, 120);
            for (std::size_t p = 0; p < picture.rgba.size(); p += 4) {
                picture.rgba[p] = static_cast<std::uint8_t>(colours[i][0]);
                picture.rgba[p + 1] = static_cast<std::uint8_t>(colours[i][1]);
                picture.rgba[p + 2] = static_cast<std::uint8_t>(colours[i][2]);
                picture.rgba[p + 3] = 255;
            }
            ASSERT_TRUE(render::writePng(m_dir.file("pics/" + std::to_string(i) + ".png"), picture));
        }
        // One second of a loud 440 Hz tone.
        const std::string tone = "audiotestsrc wave=sine freq=440 volume=0.8 num-buffers=10 samplesperbuffer=4800 ! "
                                 "audio/x-raw,rate=48000,channels=1 ! wavenc ! filesink location=" +
                                 m_dir.file("tone.wav");
        GstElement* writer = gst_parse_launch(tone.c_str(), nullptr);
        ASSERT_NE(writer, nullptr);
        gst_element_set_state(writer, GST_STATE_PLAYING);
        GstBus* bus = gst_element_get_bus(writer);
        // Waits up to 10 s for the writer to end; an error message ends the wait too, and a null
        // result fails the setup.
        GstMessage* end = gst_bus_timed_pop_filtered(bus, 10 * GST_SECOND,
                                                     static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        ASSERT_NE(end, nullptr);
        gst_message_unref(end);
        gst_object_unref(bus);
        gst_element_set_state(writer, GST_STATE_NULL);
        gst_object_unref(writer);
    }

    base::TempFolder m_dir;
};

// Three pictures of the "Slide Show" style (one every 2 s, each on screen 2 s:
// a 6 s show) with a tone on channel 1 after a 2 s pause, into each container.
TEST_F(VideoRenderTest, EachContainerHoldsTheShowsPicturesAndSoundInTime)
{
    // The same show is rendered once into each of three containers.
    for (const char* name : {"show.mp4", "show.webm", "show.mkv"}) {
        const std::string out = m_dir.file(name);
        const cli::CliRun run =
            cli::runCliIn(m_dir.path(), {"render", "pics", "--style", "Slide Show", "--stage", "320x240", "--fps", "25",
                                         "--audio1", "delay:2", "--audio1", "tone.wav", "--audio1-volume", "0",
                                         "--audio1-repeat", "0", "--out", out, "--quiet"});
        ASSERT_EQ(run.status, 0) << name << ": " << run.err;
        const Discovered found = discover(out);
        EXPECT_EQ(found.videoStreams, 1) << name;
        EXPECT_EQ(found.audioStreams, 1) << name;
        EXPECT_EQ(found.width, 320) << name;
        EXPECT_EQ(found.height, 240) << name;
        EXPECT_DOUBLE_EQ(found.framesPerSecond, 25.0) << name;
        // The allowance of 1 / 25 + 0.03 = 0.07 s covers one frame plus the audio encoder's last
        // block.
        EXPECT_NEAR(found.seconds, 6.0, 1.0 / 25 + 0.03) << name; // one frame, and an audio encoder's last block

        const Decoded decoded = decode(out, true);
        // Each time falls in the middle of one picture's two seconds: red at 1 s, green at 3 s,
        // blue at 5 s.
        EXPECT_TRUE(near(centreAt(decoded, 1.0), {230, 20, 20})) << name;
        EXPECT_TRUE(near(centreAt(decoded, 3.0), {20, 200, 20})) << name;
        EXPECT_TRUE(near(centreAt(decoded, 5.0), {20, 20, 230})) << name;
        // 0.04 s is one frame at 25 fps.
        EXPECT_NEAR(soundStartsAt(decoded.sound), 2.0, 0.04) << name;
    }
}

// The sound of a channel as the player plays it: the list again after its end
// when it repeats, nothing after it when it does not, and the balance turning
// the other side down.
TEST_F(VideoRenderTest, SoundtrackRepeatsPausesAndBalancesLikeThePlayer)
{
    // Loudness of one side over [from, to) seconds.
    const auto level = [](const std::vector<std::int16_t>& sound, double from, double to, int side) {
        double sum = 0.0;
        std::size_t n = 0;
        // Averages the absolute values of one side over the stereo frames from from x 48000 to to
        // x 48000; 0.05 to 0.95 covers frames 2400 to 45599.
        for (auto i = static_cast<std::size_t>(from * 48000); i < static_cast<std::size_t>(to * 48000); ++i, ++n) {
            sum += std::abs(sound[i * 2 + side]);
        }
        return n == 0 ? 0.0 : sum / n;
    };
    struct Case {
        bool repeat;
        int balance;
        double loudLeft[3]; // mean level of the left side in [0,1), [1,2), [2,3) s: 0 silent, 1 loud
        double loudRight[3];
    };
    // The channel is the one-second tone followed by a one-second delay item. Repeating brings the
    // tone back in the third second and not repeating leaves it silent. A balance of 10000
    // silences the left side and -10000 silences the right.
    const Case cases[] = {
        {true, 0, {1, 0, 1}, {1, 0, 1}},
        {false, 0, {1, 0, 0}, {1, 0, 0}},
        {true, 10000, {0, 0, 0}, {1, 0, 1}},
        {true, -10000, {1, 0, 1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::array<app::ExportProject::Channel, 2> channels;
        channels[0].items = {{false, 0, m_dir.file("tone.wav")}, {true, 1, {}}};
        channels[0].repeat = c.repeat;
        channels[0].balance = c.balance;
        std::vector<std::string> problems;
        // 3 x soundRate sample frames is three seconds of sound.
        const ShowSoundtrack soundtrack(channels, 3 * soundRate, problems);
        ASSERT_TRUE(problems.empty());
        std::vector<std::int16_t> sound;
        soundtrack.render(0, 3 * soundRate, sound);
        for (int second = 0; second < 3; ++second) {
            // Only the middle of each second is measured, so the edges where the tone starts or
            // stops do not decide the result.
            EXPECT_EQ(level(sound, second + 0.05, second + 0.95, 0) > 1000, c.loudLeft[second] > 0)
                << "left, second " << second << ", repeat " << c.repeat << ", balance " << c.balance;
            EXPECT_EQ(level(sound, second + 0.05, second + 0.95, 1) > 1000, c.loudRight[second] > 0)
                << "right, second " << second << ", repeat " << c.repeat << ", balance " << c.balance;
        }
    }
}

// A frame the camera did not draw again (nothing on stage changed) goes to the
// encoder as the last frame's pixels instead of being read back and converted:
// the video is the same, frame for frame, as one whose every frame was read.
TEST_F(VideoRenderTest, RepeatedUnchangedFramesGiveTheVideoThatReadingEveryFrameGives)
{
    // The render's own count of frames given again, from its figures line.
    const auto repeatedIn = [](const std::string& err) {
        // Reads the integer after " drawn, ", which is 8 characters long, from the render's
        // standard error; -1 when the text is absent.
        const std::size_t at = err.find(" drawn, ");
        return at == std::string::npos ? -1 : std::atoi(err.c_str() + at + 8);
    };
    std::map<bool, Decoded> videos;
    std::map<bool, int> repeated;
    ::setenv("CORVALA_VIDEO_STATS", "1", 1);
    // The run that repeats frames comes first; the second sets CORVALA_VIDEO_READ_EVERY_FRAME so
    // every frame is read and converted.
    for (const bool readEveryFrame : {false, true}) {
        if (readEveryFrame) {
            ::setenv("CORVALA_VIDEO_READ_EVERY_FRAME", "1", 1);
        }
        const std::string out = m_dir.file(readEveryFrame ? "read.mp4" : "repeated.mp4");
        const cli::CliRun run = cli::runCliIn(m_dir.path(), {"render", "pics", "--stage", "320x240", "--fps", "25",
                                                             "--seconds", "4", "--seed", "7", "--out", out, "--quiet"});
        ::unsetenv("CORVALA_VIDEO_READ_EVERY_FRAME");
        ASSERT_EQ(run.status, 0) << run.err;
        repeated[readEveryFrame] = repeatedIn(run.err);
        videos[readEveryFrame] = decode(out, false, true);
    }
    ::unsetenv("CORVALA_VIDEO_STATS");

    // Four seconds at 25 fps is 100 frames, so a count from 1 to 99 means some frames were
    // repeated and some drawn.
    EXPECT_GT(repeated[false], 0) << "the show holds its pictures still at times";
    EXPECT_LT(repeated[false], 100) << "and moves them at others";
    EXPECT_EQ(repeated[true], 0);
    const auto& fromRepeats = videos[false].frames;
    const auto& fromReads = videos[true].frames;
    ASSERT_EQ(fromRepeats.size(), 100u);
    ASSERT_EQ(fromReads.size(), 100u);
    for (std::size_t f = 0; f < fromReads.size(); ++f) {
        // Whole decoded RGBA frames are compared byte for byte.
        EXPECT_TRUE(fromRepeats[f] == fromReads[f]) << "frame " << f;
    }
}

TEST_F(VideoRenderTest, AVideoThatCannotBeWrittenLeavesNoFile)
{
    struct Case {
        std::string out;
        int status;
        const char* says;
    };
    // A missing folder ends with status 4 and the system's reason; an unknown extension ends with
    // status 2. Neither may leave a file at the destination.
    const Case cases[] = {
        {m_dir.file("missing/show.mp4"), 4, "cannot be written: No such file or directory"},
        // A kind of video nobody here writes is a usage error, not a folder of frames.
        {m_dir.file("show.avi"), 2, "a kind of video Corvala does not write"},
    };
    for (const Case& c : cases) {
        const cli::CliRun run = cli::runCliIn(
            m_dir.path(), {"render", "pics", "--stage", "64x48", "--seconds", "1", "--out", c.out, "--quiet"});
        EXPECT_EQ(run.status, c.status) << c.out;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(c.out)) << c.out;
    }
}

} // namespace
} // namespace corvala::video
