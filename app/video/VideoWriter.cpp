/*
 * Builds a GStreamer pipeline from the format's encoder and muxer names and writes its muxed
 * output through the descriptor of an AtomicFile. open builds and starts the pipeline. addFrame
 * converts each RGBA frame to I420 here and keeps that buffer so repeatFrame can push it again
 * without converting. pushFrame checks the bus for errors, then stamps the video buffer by frame
 * index and the sound by sample count. finish sends end-of-stream, waits for the muxer's end or an
 * error, and commits the file only after the end. When timing is on, probes on the two queues
 * around the encoder add each frame's encoding time to a VideoStageTimes.
 */
#include "app/video/VideoWriter.h"

#include "app/video/ShowSoundtrack.h"
#include "app/video/VideoStageTimes.h"
#include "engine/render/PixelBuffer.h"

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/video/video-info.h>
#include <libyuv/convert.h>

#include <cstring>

namespace corvala::video {

namespace {

using audio::GstMessagePtr;
using base::GObjectPtr;

// A few raw pictures wait in front of the encoder (a 1920 x 1080 frame is 3 MB);
// the writer blocks beyond that instead of filling the memory.
constexpr guint64 queuedVideoFrames = 4;

// The GError is owned by GErrorPtr and freed when it goes out of scope; audio::errorMessage turns
// it into text, and is given a default for when the message carries no usable text.
std::string messageText(GstMessage* message)
{
    GError* raw = nullptr;
    gst_message_parse_error(message, &raw, nullptr);
    const audio::GErrorPtr error(raw);
    return audio::errorMessage(error, "the encoder failed");
}

// Each time is the scaled position of a boundary, and the duration is the difference of two such
// positions rather than count / rate scaled on its own, so consecutive buffers meet with no
// rounding gap. Example at rate 3: index 1 gets PTS 333333333 ns and end 666666666 ns; index 2
// then starts at exactly 666666666 ns.
GstBuffer* stamp(GstBuffer* buffer, std::int64_t index, std::int64_t count, int rate)
{
    GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(static_cast<guint64>(index), GST_SECOND, rate);
    GST_BUFFER_DURATION(buffer) =
        gst_util_uint64_scale(static_cast<guint64>(index + count), GST_SECOND, rate) - GST_BUFFER_PTS(buffer);
    return buffer;
}

// Copies the bytes into a new buffer before stamping it; the sound path uses it with a
// sample-frame index and soundRate as the rate.
GstBuffer* stamped(const void* data, std::size_t size, std::int64_t index, std::int64_t count, int rate)
{
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, size, nullptr);
    gst_buffer_fill(buffer, 0, data, size);
    return stamp(buffer, index, count, rate);
}

// The frame size in YUV 4:2:0 as GStreamer lays it out (planes and strides for
// any size, odd ones too), tagged BT.601 as libyuv converts.
GstVideoInfo yuvInfo(int width, int height, int framesPerSecond)
{
    GstVideoInfo info;
    gst_video_info_set_format(&info, GST_VIDEO_FORMAT_I420, static_cast<guint>(width), static_cast<guint>(height));
    // The denominator is 1, so only whole rates are described.
    info.fps_n = framesPerSecond;
    info.fps_d = 1;
    gst_video_colorimetry_from_string(&info.colorimetry, GST_VIDEO_COLORIMETRY_BT601);
    return info;
}

} // namespace

// The probes hold a pointer to m_encodeStart, and that member is destroyed before m_pipeline.
// Stopping the pipeline here stops the streaming threads first, so no probe still runs while the
// members go away.
VideoWriter::~VideoWriter()
{
    if (m_pipeline) {
        gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
    }
}

base::Result<std::unique_ptr<VideoWriter>> VideoWriter::open(const std::string& path, const VideoFormat& format,
                                                             int width, int height, int framesPerSecond, bool withSound,
                                                             VideoStageTimes* times)
{
    std::unique_ptr<VideoWriter> writer(new VideoWriter());
    writer->m_path = path;
    writer->m_width = width;
    writer->m_height = height;
    writer->m_framesPerSecond = framesPerSecond;
    // The destination is opened before any GStreamer work, so an unwritable path fails early with
    // the system's reason.
    if (!writer->m_file.open(path, base::AtomicFile::creationMode(0666))) {
        return base::Error{path + ": cannot be written (" + std::strerror(writer->m_file.error()) + ")"};
    }
    gst_init(nullptr, nullptr);
    // block=true makes a push wait when the appsrc's byte limit is reached. The queues give the
    // encoder and the muxer their own threads. The names are looked up again below.
    std::string description = "appsrc name=video format=time block=true ! queue name=toencoder ! " +
                              format.videoEncoder + " ! queue name=encoded ! " + format.muxer +
                              " name=mux ! fdsink name=sink";
    if (withSound) {
        // These caps fix what pushFrame must supply: 16-bit little-endian, 48000 Hz, two
        // interleaved channels. "mux." links this branch to the named muxer.
        description += " appsrc name=sound format=time block=true "
                       "caps=audio/x-raw,format=S16LE,rate=48000,channels=2,layout=interleaved "
                       "! audioconvert ! queue ! " +
                       format.audioEncoder + " ! queue ! mux.";
    }
    GError* raw = nullptr;
    GstElement* made = gst_parse_launch(description.c_str(), &raw);
    const audio::GErrorPtr error(raw);
    // The pipeline comes floating: sunk, its one reference is the writer's.
    if (made != nullptr) {
        gst_object_ref_sink(made);
    }
    // The pipeline is stored before the failure check, so on failure it is released with the
    // writer.
    writer->m_pipeline.reset(made);
    // gst_parse_launch can return a pipeline and also set an error; both cases count as failure.
    if (made == nullptr || error) {
        return base::Error{path + ": the " + format.container +
                           " encoder cannot be built: " + audio::errorMessage(error, "unknown reason")};
    }
    GstBin* bin = GST_BIN(made);
    writer->m_video.reset(gst_bin_get_by_name(bin, "video"));
    // The same info is rebuilt in addFrame, so the frame size and plane layout agree. The appsrc
    // holds at most four frames' bytes: 320 x 240 I420 is 76800 + 2 x 19200 = 115200 bytes, so the
    // limit is 460800.
    GstVideoInfo info = yuvInfo(width, height, framesPerSecond);
    writer->m_frameBytes = GST_VIDEO_INFO_SIZE(&info);
    GstCaps* caps = gst_video_info_to_caps(&info);
    g_object_set(writer->m_video.get(), "caps", caps, "max-bytes",
                 static_cast<guint64>(writer->m_frameBytes) * queuedVideoFrames, nullptr);
    gst_caps_unref(caps);
    if (withSound) {
        writer->m_sound.reset(gst_bin_get_by_name(bin, "sound"));
    }
    // Probes are added only when timing is enabled, so an untimed export has none.
    if (times != nullptr && times->enabled()) {
        writer->timeStages(*times);
    }
    const base::GObjectPtr<GstElement> sink(gst_bin_get_by_name(bin, "sink"));
    g_object_set(sink.get(), "fd", writer->m_file.fd(), nullptr);
    // When starting fails, an error already on the bus gives the specific reason; otherwise a
    // generic one is returned.
    if (gst_element_set_state(made, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        if (base::Result<void> failed = writer->pipelineError(); !failed) {
            return failed.error();
        }
        return base::Error{path + ": the " + format.container + " encoder did not start"};
    }
    return writer;
}

namespace {

// Each probe gets its own heap copy of this. Both copies point at the same start field, and begins
// tells the entering probe from the leaving one.
struct StageProbe {
    VideoStageTimes* times;
    VideoStageTimes::Stage stage;
    std::int64_t* start;
    bool begins;
};

// The entering probe records the time in microseconds. The leaving probe adds the difference only
// when a start is recorded, then resets it to 0, so a buffer that leaves without a recorded start
// adds nothing. Example: start 1000, end 1850 adds 850 µs to the stage.
GstPadProbeReturn timeStage(GstPad*, GstPadProbeInfo*, gpointer data)
{
    const auto* probe = static_cast<const StageProbe*>(data);
    const std::int64_t now = g_get_monotonic_time();
    if (probe->begins) {
        *probe->start = now;
    } else if (*probe->start != 0) {
        probe->times->add(probe->stage, std::chrono::microseconds(now - *probe->start));
        *probe->start = 0;
    }
    return GST_PAD_PROBE_OK;
}

// GStreamer owns the StageProbe copy from here on; the lambda deletes it when the probe is
// removed.
void addProbe(GstBin* bin, const char* element, const char* pad, const StageProbe& probe)
{
    const GObjectPtr<GstElement> found(gst_bin_get_by_name(bin, element));
    const GObjectPtr<GstPad> at(gst_element_get_static_pad(found.get(), pad));
    gst_pad_add_probe(at.get(), GST_PAD_PROBE_TYPE_BUFFER, timeStage, new StageProbe(probe),
                      [](gpointer data) { delete static_cast<StageProbe*>(data); });
}

} // namespace

// A frame's encoding runs from the queue in front of the encoder to the one
// behind it, on that queue's thread (the low-latency encoder hands each frame on
// before it takes the next).
void VideoWriter::timeStages(VideoStageTimes& times)
{
    // Kept also for addFrame, which times conversion on the calling thread.
    m_times = &times;
    GstBin* bin = GST_BIN(m_pipeline.get());
    addProbe(bin, "toencoder", "src", {&times, VideoStageTimes::Stage::Encoding, &m_encodeStart, true});
    addProbe(bin, "encoded", "sink", {&times, VideoStageTimes::Stage::Encoding, &m_encodeStart, false});
}

// Pops only error messages and does not wait. A popped error is removed from the bus, so a later
// call does not report the same one again.
base::Result<void> VideoWriter::pipelineError()
{
    const base::GObjectPtr<GstBus> bus(gst_element_get_bus(m_pipeline.get()));
    const GstMessagePtr message(gst_bus_pop_filtered(bus.get(), GST_MESSAGE_ERROR));
    if (message) {
        return base::Error{m_path + ": " + messageText(message.get())};
    }
    return {};
}

void VideoWriter::BufferUnref::operator()(GstBuffer* buffer) const
{
    gst_buffer_unref(buffer);
}

base::Result<void> VideoWriter::addFrame(const render::PixelBuffer& frame, render::RowOrder order,
                                         const std::vector<std::int16_t>& sound)
{
    // A frame of the wrong size is rejected before any buffer is allocated.
    if (frame.width != m_width || frame.height != m_height) {
        return base::Error{m_path + ": a frame of the wrong size"};
    }
    // Allocated at the I420 size computed in open, so every plane offset below lies inside it.
    GstBuffer* yuv = gst_buffer_new_allocate(nullptr, m_frameBytes, nullptr);
    {
        // With no times attached, the span runs against off(), so one code path serves timed and
        // untimed runs.
        const VideoStageTimes::Span span(m_times != nullptr ? *m_times : VideoStageTimes::off(),
                                         VideoStageTimes::Stage::Conversion);
        GstVideoInfo info = yuvInfo(m_width, m_height, m_framesPerSecond);
        GstMapInfo map;
        gst_buffer_map(yuv, &map, GST_MAP_WRITE);
        const auto plane = [&](int p) { return map.data + GST_VIDEO_INFO_PLANE_OFFSET(&info, p); };
        // A negative height reads the rows from the last up: GL's bottom row first
        // becomes the video's top row first in the same pass.
        libyuv::ABGRToI420(frame.rgba.data(), m_width * 4, plane(0), GST_VIDEO_INFO_PLANE_STRIDE(&info, 0), plane(1),
                           GST_VIDEO_INFO_PLANE_STRIDE(&info, 1), plane(2), GST_VIDEO_INFO_PLANE_STRIDE(&info, 2),
                           m_width, order == render::RowOrder::BottomFirst ? -m_height : m_height);
        gst_buffer_unmap(yuv, &map);
    }
    // pushFrame takes ownership of the buffer it is given, so this extra reference keeps the
    // pixels for repeatFrame.
    m_last.reset(gst_buffer_ref(yuv));
    return pushFrame(yuv, sound);
}

base::Result<void> VideoWriter::repeatFrame(const std::vector<std::int16_t>& sound)
{
    // Before the first addFrame there is nothing to repeat.
    if (!m_last) {
        return base::Error{m_path + ": no frame to repeat"};
    }
    // A new buffer for the new time, sharing the last one's memory.
    return pushFrame(gst_buffer_copy(m_last.get()), sound);
}

// Takes ownership of frame: it is either handed to the appsrc or released here.
base::Result<void> VideoWriter::pushFrame(GstBuffer* frame, const std::vector<std::int16_t>& sound)
{
    if (base::Result<void> failed = pipelineError(); !failed) {
        gst_buffer_unref(frame);
        return failed;
    }
    const GstFlowReturn pushed =
        gst_app_src_push_buffer(GST_APP_SRC(m_video.get()), stamp(frame, m_frames, 1, m_framesPerSecond));
    // The index advances even when the push fails.
    ++m_frames;
    if (pushed != GST_FLOW_OK) {
        base::Result<void> failed = pipelineError();
        // A refused push with no error on the bus is reported generically; otherwise the bus error
        // is returned.
        return failed ? base::Error{m_path + ": the encoder stopped taking pictures"} : failed;
    }
    if (m_sound && !sound.empty()) {
        // The vector interleaves two channels, so half its length is the number of sample frames.
        // The sound timestamp is the running sample-frame count over soundRate, independent of the
        // video stamps.
        const auto count = static_cast<std::int64_t>(sound.size() / 2);
        gst_app_src_push_buffer(GST_APP_SRC(m_sound.get()), stamped(sound.data(), sound.size() * sizeof(std::int16_t),
                                                                    m_soundFrames, count, soundRate));
        m_soundFrames += count;
    }
    return {};
}

base::Result<void> VideoWriter::finish()
{
    // Ending the video stream, and the sound stream when there is one, lets the muxer finish the
    // file.
    gst_app_src_end_of_stream(GST_APP_SRC(m_video.get()));
    if (m_sound) {
        gst_app_src_end_of_stream(GST_APP_SRC(m_sound.get()));
    }
    const base::GObjectPtr<GstBus> bus(gst_element_get_bus(m_pipeline.get()));
    // The muxer has the whole file once its end arrives; a minute is far more than
    // the last second of encoding takes.
    const GstMessagePtr message(gst_bus_timed_pop_filtered(
        bus.get(), 60 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)));
    // The pipeline is stopped on every path, so nothing writes to the descriptor when the file is
    // committed or abandoned.
    gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
    if (!message) {
        return base::Error{m_path + ": the encoder did not finish"};
    }
    if (GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_ERROR) {
        return base::Error{m_path + ": " + messageText(message.get())};
    }
    // Only a run that reached end-of-stream gets here, so only a finished file is committed.
    if (!m_file.commit()) {
        return base::Error{m_path + ": cannot be written (" + std::strerror(m_file.error()) + ")"};
    }
    return {};
}

} // namespace corvala::video
