#pragma once

#include "app/builder/BuilderTypes.h"
#include "app/builder/ExportProject.h"
#include "app/video/ShowEncoder.h"
#include "base/Result.h"

#include <string>
#include <vector>

namespace corvala::video {

// A project's show as a video, the way the application exports it: the show is
// compiled for the project's full-screen size and frame rate, played offscreen
// from its start for one pass, and encoded with the project's two audio channels
// into the file the extension names (.mp4, .webm). Runs on the calling thread
// (the application's build thread); the render engine and the picture library
// must have been started. The destination is replaced only by a complete video.
struct ProjectVideo {
    // One line per picture, as the show build reports them: a picture that cannot
    // be read is left out of the show.
    std::vector<app::BuilderTypes::BuildRecordType> lines;
    base::Result<ShowVideoFacts> made = base::Error{"not made"};
};

ProjectVideo makeProjectVideo(const app::ExportProject& project, const std::string& out,
                              const VideoProgress& progress = {});

// The report's lines about what was written: length, frame size, frame rate,
// sound, and each sound file left out.
std::vector<std::string> describeVideo(const ShowVideoFacts& facts, std::uintmax_t fileBytes);

} // namespace corvala::video
