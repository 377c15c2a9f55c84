/*
 * Chooses GStreamer elements for a video by its file extension and checks that this system has
 * them. The show kind table decides which extensions are video and of which kind. videoFormatFor
 * then builds a VideoFormat of gst-launch descriptions: VP8 and Opus into webmmux for WebM,
 * otherwise H.264 with AAC or Opus into mp4mux or matroskamux. When an element is missing it
 * returns an error naming it. defaultVideoKbps gives the picture bitrate when none is given.
 */
#include "app/video/VideoFormat.h"

#include "app/builder/ShowKindTable.h"
#include "base/GObjectPtr.h"

#include <gst/gst.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <strings.h>

namespace corvala::video {

namespace {

std::string extensionOf(const std::string& path)
{
    // The extension keeps its dot, so "show.MP4" gives ".MP4", and a path without one gives an
    // empty string.
    return std::filesystem::path(path).extension().string();
}

bool has(const char* factory)
{
    // Only whether the factory exists is asked; no element is made.
    const base::GObjectPtr<GstElementFactory> found(gst_element_factory_find(factory));
    return found != nullptr;
}

// The first factory present in the order given wins, so avenc_aac is taken before voaacenc and
// fdkaacenc.
base::Result<std::string> firstOf(std::initializer_list<const char*> factories, const std::string& what)
{
    for (const char* factory : factories) {
        if (has(factory)) {
            return std::string(factory);
        }
    }
    return base::Error{"this system's GStreamer has no " + what};
}

base::Result<std::string> h264(int kbps)
{
    if (!has("x264enc")) {
        return base::Error{"this system's GStreamer has no H.264 encoder (x264enc, in gstreamer1.0-plugins-ugly)"};
    }
    // A slideshow is mostly still pictures: a key frame every two seconds keeps
    // seeking quick, and the fast preset keeps rendering ahead of real time. The
    // low-latency tuning keeps no frames back for look-ahead and B-frames, which
    // at 1920 x 1080 cuts the encoder's memory from about 900 MB to under 200 MB
    // for a slightly larger file.
    return "x264enc speed-preset=veryfast tune=zerolatency bitrate=" + std::to_string(kbps) +
           " key-int-max=60 ! video/x-h264,profile=high ! h264parse";
}

} // namespace

bool isVideoPath(const std::string& path)
{
    const std::string extension = extensionOf(path);
    return std::any_of(app::showKinds.begin(), app::showKinds.end(), [&extension](const app::ShowKindRow& row) {
        return row.video() && app::kindTakesExtension(row, extension);
    });
}

bool isOtherVideoPath(const std::string& path)
{
    const std::string extension = extensionOf(path);
    // The comparison ignores case, so ".MOV" matches as well.
    for (const char* other : {".avi", ".mov", ".m4v", ".ogv", ".flv", ".wmv", ".mpg", ".mpeg", ".ts", ".gif"}) {
        if (::strcasecmp(extension.c_str(), other) == 0) {
            return true;
        }
    }
    return false;
}

int defaultVideoKbps(int width, int height, int framesPerSecond)
{
    // Example: 1920 x 1080 at 30 fps gives 6220 kbps; 640 x 480 at 25 fps gives 768, raised to
    // 1000.
    const double bits = 0.1 * width * height * framesPerSecond;
    return std::max(1000, static_cast<int>(bits / 1000.0));
}

base::Result<VideoFormat> videoFormatFor(const std::string& path, int videoKbps)
{
    // GStreamer is initialised here because the element lookups below need it.
    gst_init(nullptr, nullptr);
    const std::string extension = extensionOf(path);
    const auto kind = app::showKindOfExtension(extension);
    // An extension the table does not map to a video kind is refused before any element is looked
    // up.
    if (!kind || !app::showKindRow(*kind).video()) {
        return base::Error{path + ": not a video file name (.mp4, .webm or .mkv)"};
    }
    VideoFormat format;
    if (*kind == app::BuilderTypes::VideoWebm) {
        if (!has("vp8enc") || !has("webmmux") || !has("opusenc")) {
            return base::Error{"this system's GStreamer cannot write WebM (vp8enc, webmmux and opusenc, in "
                               "gstreamer1.0-plugins-good and -base)"};
        }
        format.container = "WebM";
        format.muxer = "webmmux";
        // Real-time speed settings: the encoder must keep pace with the renderer.
        format.videoEncoder =
            "vp8enc deadline=1 cpu-used=8 end-usage=cbr target-bitrate=" + std::to_string(videoKbps * 1000) +
            " keyframe-max-dist=60";
        format.audioEncoder = "opusenc bitrate=128000";
        return format;
    }
    // Anything not WebM is MP4 or Matroska, and both need H.264.
    const bool mp4 = *kind == app::BuilderTypes::VideoMp4;
    base::Result<std::string> encoder = h264(videoKbps);
    if (!encoder) {
        return encoder.error();
    }
    base::Result<std::string> aac = firstOf({"avenc_aac", "voaacenc", "fdkaacenc"}, "AAC encoder");
    // AAC is required only for MP4; Matroska can use Opus instead.
    if (mp4 && !aac) {
        return aac.error();
    }
    format.container = mp4 ? "MP4" : "Matroska";
    format.muxer = mp4 ? "mp4mux" : "matroskamux";
    format.videoEncoder = encoder.value();
    // MP4 always carries AAC; Matroska takes Opus when opusenc exists and AAC otherwise.
    format.audioEncoder = mp4 || !has("opusenc") ? aac.value() + " bitrate=160000" : "opusenc bitrate=128000";
    return format;
}

} // namespace corvala::video
