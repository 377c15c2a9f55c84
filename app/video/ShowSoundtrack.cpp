/*
 * Decodes a show's sound files with GStreamer and mixes its two channels on demand. The
 * constructor decodes each file once into memory owned by m_sounds and lays each channel out as a
 * timeline of segments, sounds and pauses back to back, with one pass of the list as its cycle.
 * render asks mix to add each timeline's samples for a range into a float sum, scaled by that
 * channel's left and right gains, then clamps the sum to 16-bit values.
 */
#include "app/video/ShowSoundtrack.h"

#include "base/InputFile.h"
#include "engine/audio/AudioPipeline.h"
#include "engine/audio/GstRef.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <algorithm>
#include <cmath>

namespace corvala::video {

namespace {

using base::GObjectPtr;

// Reached only when no samples came and the stream did not end; the first error message still on
// the bus gives the reason, else a general one.
std::string busError(GstElement* pipeline)
{
    const base::GObjectPtr<GstBus> bus(gst_element_get_bus(pipeline));
    GstMessage* message = gst_bus_pop_filtered(bus.get(), GST_MESSAGE_ERROR);
    if (message == nullptr) {
        return "it holds no sound GStreamer can decode";
    }
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    // The message text is copied into the string before the error and the message are freed.
    std::string text = error != nullptr ? error->message : "it cannot be decoded";
    g_clear_error(&error);
    gst_message_unref(message);
    return text;
}

} // namespace

base::Result<std::vector<std::int16_t>> decodeSoundFile(const std::string& path, std::int64_t maxFrames)
{
    // A pipe or a device would stall the decoder: only regular files are read.
    if (base::Result<base::InputFile> file = base::InputFile::open(path); !file) {
        return file.error();
    }
    gst_init(nullptr, nullptr);
    GError* parseError = nullptr;
    // Whatever decodebin finds is converted to interleaved 16-bit stereo at 48000 Hz, the value of
    // soundRate, and sync=false lets appsink hand over buffers as fast as they are decoded instead
    // of in real time.
    GstElement* made = gst_parse_launch(
        "filesrc name=src ! decodebin ! audioconvert ! audioresample ! "
        "audio/x-raw,format=S16LE,rate=48000,channels=2,layout=interleaved ! appsink name=out sync=false",
        &parseError);
    // The parse error is freed unread; only a null pipeline is treated as failure.
    g_clear_error(&parseError);
    if (made == nullptr) {
        return base::Error{path + ": GStreamer cannot decode sound here"};
    }
    // gst_parse_launch returns a floating reference; sinking it gives the pipeline holder an
    // ordinary reference.
    gst_object_ref_sink(made);
    const base::GObjectPtr<GstElement> pipeline(made);
    const base::GObjectPtr<GstElement> source(gst_bin_get_by_name(GST_BIN(pipeline.get()), "src"));
    const base::GObjectPtr<GstElement> sink(gst_bin_get_by_name(GST_BIN(pipeline.get()), "out"));
    g_object_set(source.get(), "location", path.c_str(), nullptr);

    std::vector<std::int16_t> samples;
    // If the pipeline cannot start, nothing is pulled and the checks below fetch the error from
    // the bus.
    if (gst_element_set_state(pipeline.get(), GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE) {
        // Two values per sample frame; a negative maxFrames counts as zero, so the loop does not
        // run.
        const auto maxValues = static_cast<std::size_t>(std::max<std::int64_t>(maxFrames, 0) * 2);
        while (samples.size() < maxValues) {
            GstSample* sample = gst_app_sink_pull_sample(GST_APP_SINK(sink.get()));
            if (sample == nullptr) {
                break; // the end, or an error (read below)
            }
            GstBuffer* buffer = gst_sample_get_buffer(sample);
            GstMapInfo map;
            if (buffer != nullptr && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
                const auto* values = reinterpret_cast<const std::int16_t*>(map.data);
                // The last buffer is cut so the vector never passes maxValues: with a cap of 10
                // values and 8 held, only 2 of the next buffer are kept.
                const std::size_t count = std::min(map.size / sizeof(std::int16_t), maxValues - samples.size());
                samples.insert(samples.end(), values, values + count);
                gst_buffer_unmap(buffer, &map);
            }
            gst_sample_unref(sample);
        }
    }
    // Stopping at the cap leaves no end of stream, so any samples count as success; an empty
    // result succeeds only when the stream ended.
    const bool ended = gst_app_sink_is_eos(GST_APP_SINK(sink.get())) || !samples.empty();
    const std::string why = ended ? std::string() : busError(pipeline.get());
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    if (!ended) {
        return base::Error{path + ": " + why};
    }
    return samples;
}

// Each segment starts where the previous one ended, so segment starts never decrease, which the
// binary search in mix relies on.
ShowSoundtrack::ShowSoundtrack(const std::array<app::ExportProject::Channel, 2>& channels, std::int64_t lengthFrames,
                               std::vector<std::string>& problems)
{
    for (int c = 0; c < 2; ++c) {
        const app::ExportProject::Channel& channel = channels[c];
        Timeline& timeline = m_timelines[c];
        timeline.repeat = channel.repeat;
        const float volume = static_cast<float>(audio::linearVolume(channel.volume));
        // The balance turns the opposite side down, as the player's does.
        const float panorama = audio::panoramaForBalance(channel.balance);
        // Example: a panorama of 0.25 keeps the right gain at the volume and sets the left to 0.75
        // of it; a negative one turns down the right instead, and 0 leaves both.
        timeline.left = volume * (panorama > 0.0f ? 1.0f - panorama : 1.0f);
        timeline.right = volume * (panorama < 0.0f ? 1.0f + panorama : 1.0f);
        std::int64_t at = 0;
        for (const archive::CvmAudioItem& item : channel.items) {
            Segment segment;
            segment.start = at;
            if (item.isDelay) {
                // The delay is cast to a whole number before it is multiplied by soundRate, so a
                // pause of 2 is 96000 sample frames.
                segment.length = static_cast<std::int64_t>(item.delay) * soundRate;
            } else {
                // Each file is cut at the soundtrack's length, since nothing after that can be
                // heard.
                base::Result<std::vector<std::int16_t>> sound = decodeSoundFile(item.path, lengthFrames);
                if (!sound) {
                    problems.push_back(sound.error().describe());
                    // A failed file adds no segment and no time, so the next item starts where
                    // this one would have.
                    continue;
                }
                // Each decoded sound has its own heap vector, so the pointer kept in the segment
                // stays valid as m_sounds grows.
                m_sounds.push_back(std::make_unique<std::vector<std::int16_t>>(std::move(sound.value())));
                segment.samples = m_sounds.back().get();
                segment.length = static_cast<std::int64_t>(segment.samples->size() / 2);
                // Only a sound with at least one sample frame gives the soundtrack sound; pauses
                // alone do not.
                m_hasSound = m_hasSound || segment.length > 0;
            }
            at += segment.length;
            timeline.segments.push_back(segment);
        }
        // The cycle is zero for a channel with no items, only failed files or only empty entries;
        // mix then adds nothing for it.
        timeline.cycle = at;
    }
}

// Walks the range in runs that each lie within one segment, wrapping time by the cycle when the
// channel repeats and stopping after one pass when it does not.
void ShowSoundtrack::mix(const Timeline& timeline, std::int64_t start, std::size_t count, std::vector<float>& sum) const
{
    if (timeline.cycle <= 0) {
        return;
    }
    for (std::size_t i = 0; i < count;) {
        std::int64_t at = start + static_cast<std::int64_t>(i);
        if (at >= timeline.cycle) {
            if (!timeline.repeat) {
                return;
            }
            // Example: with a cycle of 100000 sample frames, moment 250000 plays as 50000.
            at %= timeline.cycle;
        }
        // The segment that plays at this moment, and how much of it is left.
        const auto segment = std::upper_bound(timeline.segments.begin(), timeline.segments.end(), at,
                                              [](std::int64_t t, const Segment& s) { return t < s.start; }) -
                             1;
        const std::int64_t offset = at - segment->start;
        // A run ends at the end of the segment or of the range, whichever comes first; the next
        // step then looks up the following segment.
        const std::size_t run = static_cast<std::size_t>(
            std::min<std::int64_t>(segment->length - offset, static_cast<std::int64_t>(count - i)));
        // A pause adds nothing but still uses up its run.
        if (segment->samples != nullptr) {
            const std::int16_t* from = segment->samples->data() + offset * 2;
            for (std::size_t k = 0; k < run; ++k) {
                sum[(i + k) * 2] += from[k * 2] * timeline.left;
                sum[(i + k) * 2 + 1] += from[k * 2 + 1] * timeline.right;
            }
        }
        i += std::max<std::size_t>(run, 1);
    }
}

void ShowSoundtrack::render(std::int64_t start, std::size_t count, std::vector<std::int16_t>& out) const
{
    // Both channels are summed in float first, so clipping is applied once, to the total.
    std::vector<float> sum(count * 2, 0.0f);
    for (const Timeline& timeline : m_timelines) {
        mix(timeline, start, count, sum);
    }
    out.resize(count * 2);
    for (std::size_t i = 0; i < sum.size(); ++i) {
        // Each sum is rounded to the nearest integer and clamped to the 16-bit range, so 30000
        // plus 5000 becomes 32767.
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(sum[i]), -32768L, 32767L));
    }
}

} // namespace corvala::video
