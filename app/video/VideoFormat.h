#pragma once

#include "base/Result.h"

#include <string>

namespace corvala::video {

// How a video file of a given kind is made: the GStreamer elements that encode
// its pictures and its sound and the container that holds them, chosen by the
// file's extension. H.264 with AAC in MP4 or Matroska, VP8 with Opus in WebM.
struct VideoFormat {
    std::string container; // "MP4", "WebM", "Matroska"
    std::string muxer;     // gst-launch description of the muxer
    std::string videoEncoder;
    std::string audioEncoder;
};

// Whether a path names a video file Corvala writes (by its extension, any case):
// one of the video kinds of the show kind table.
bool isVideoPath(const std::string& path);
// Whether it names a kind of video Corvala does not write (.avi, .mov, ...), which
// must not be taken for a folder of frames.
bool isOtherVideoPath(const std::string& path);

// The format for path at the given bitrate (kilobits a second for the pictures);
// an error naming what is missing when this system's GStreamer lacks an element.
base::Result<VideoFormat> videoFormatFor(const std::string& path, int videoKbps);

// A bitrate that keeps a slideshow sharp without waste: about 0.1 bits a pixel a
// frame, at least 1 Mbit/s.
int defaultVideoKbps(int width, int height, int framesPerSecond);

} // namespace corvala::video
