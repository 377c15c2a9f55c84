#pragma once

#include "app/builder/BuilderTypes.h"
#include "app/builder/ExportProject.h"

#include <functional>
#include <string>
#include <vector>

namespace corvala::app {

// Builds a stand-alone show: one archive, in one of three carriers, from a
// project. Pictures are encoded on a few threads at once while the archive is
// written strictly in project order on the calling thread, so the bytes are those
// of a one-thread build. Report lines come in build order.
class ShowBuilder {
public:
    struct BuildSettings {
        int fd = -1; // the open output file; the caller closes it
        const ExportProject* project = nullptr;
        std::string saverName;
        BuilderTypes::ShowKind kind = BuilderTypes::ArchiveMedia;
        int quality = 75; // 10..95
        bool allowExtraction = false;
        int threads = 0; // picture encoders; 0 = one per core
    };

    struct BuildResult {
        BuilderTypes::BuildStatus status = BuilderTypes::Built;
        std::vector<BuilderTypes::BuildRecordType> lines;
        std::string message;           // a fatal problem the user must be told about, else empty
        bool noPictureRead = false;    // pictures were given and none could be read
        bool outputNotCreated = false; // the output file could not be opened: nothing was tried
        // What was written, line by line, for a kind whose report is about the
        // file as a whole (a video: its length, size, frame rate and sound).
        std::vector<std::string> facts;
    };

    // Steps done and steps in all (pictures plus audio items); called on the
    // building thread.
    using Progress = std::function<void(int done, int total)>;
    // Each report line as soon as its item is done, before the progress step that
    // counts it; called on the building thread. The result keeps every line too.
    using Report = std::function<void(const BuilderTypes::BuildRecordType& line)>;

    static BuildResult build(const BuildSettings& settings, const Progress& progress = {}, const Report& report = {});

    // The whole export: the file is written beside the destination under a
    // temporary name and takes the destination's name only when the build did
    // not fail, so a failed build neither leaves a partial file nor harms one
    // that was there. The screen saver name is the output's name without folder
    // and extension.
    static BuildResult exportShow(const std::string& outputPath, const ExportProject& project,
                                  BuilderTypes::ShowKind kind, int quality, bool allowExtraction, int threads = 0,
                                  const Progress& progress = {}, const Report& report = {});
};

} // namespace corvala::app
