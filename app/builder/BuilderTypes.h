#pragma once

#include "archive/CvmResult.h"

#include <string>

namespace corvala::app {

// The vocabulary of a build: the kinds of file it writes, its report lines and
// its outcome. The numbers are stored as settings and shown to users.
class BuilderTypes {
public:
    // Stored as the settings' ssType: a code keeps its meaning once given.
    enum ShowKind : int {
        ArchiveMedia = 0,
        ScreenSaver = 1,    // for Linux desktops
        SelfInstalling = 2, // for Linux desktops
        WindowsScreenSaver = 3,
        WindowsSelfInstalling = 4,
        VideoMp4 = 5,
        VideoWebm = 6,
        VideoMatroska = 7, // written by the command line only
    };
    enum ResultKind : int {
        ResultSuccess = 0,
        ResultNotAnImage = 1,
        ResultWriteFailure = 2,
        ResultUnreadable = 3,
        ResultNoFileName = 4, // a sound entry that names no file
    };
    // What a report line is about: a delay has no file, a sound entry may lack one.
    enum ItemKind : int { PictureItem = 0, SoundItem = 1, DelayItem = 2 };
    enum BuildStatus : int { Built = 0, BuiltWithErrors = 1, NotBuilt = 2 };

    struct BuildRecordType {
        std::string fileName; // the source path after its last separator
        std::string filePath; // the full source path
        ResultKind kind = ResultSuccess;
        ItemKind item = PictureItem;
    };

    static const char* extension(ShowKind kind);
    // "Success", "File does not exist or is not an image file", "Disk may be full",
    // "File does not exist or cannot be read", "The sound entry names no file".
    static const char* comment(ResultKind kind);
    // The report's headline: the output file's name and what became of it.
    static std::string statusText(const std::string& outputName, BuildStatus status);

    // What a writer result means for a picture's or an audio item's report line.
    // Only success is "Success": a picture the report passes over would leave a
    // show that lost it claiming to be complete.
    static ResultKind pictureLineKind(archive::CvmResult code);
    static ResultKind audioLineKind(archive::CvmResult code);
};

} // namespace corvala::app
