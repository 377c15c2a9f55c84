#pragma once

#include <string>

namespace corvala::app {

// The vocabulary of a build: the kinds of file it writes, its report lines and
// its outcome. The numbers are stored as settings and shown to users.
class BuilderTypes {
public:
    enum ShowKind : int { ArchiveMedia = 0, ScreenSaver = 1, SelfInstalling = 2 };
    enum ResultKind : int { ResultSuccess = 0, ResultNotAnImage = 1, ResultWriteFailure = 2 };
    enum BuildStatus : int { Built = 0, BuiltWithErrors = 1, NotBuilt = 2 };

    struct BuildRecordType {
        std::string fileName; // the source path after its last separator
        std::string filePath; // the full source path
        ResultKind kind = ResultSuccess;
    };

    static const char* extension(ShowKind kind);
    // "Success", "File does not exist or is not an image file", "Disk may be full".
    static const char* comment(ResultKind kind);
    // The report's headline: the output file's name and what became of it.
    static std::string statusText(const std::string& outputName, BuildStatus status);
};

} // namespace corvala::app
