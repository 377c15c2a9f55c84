#include "app/builder/BuilderTypes.h"

namespace corvala::app {

const char* BuilderTypes::extension(ShowKind kind)
{
    switch (kind) {
    case ScreenSaver:
        return ".scr";
    case SelfInstalling:
        return ".exe";
    case ArchiveMedia:
        break;
    }
    return ".cvm";
}

const char* BuilderTypes::comment(ResultKind kind)
{
    switch (kind) {
    case ResultNotAnImage:
        return "File does not exist or is not an image file";
    case ResultWriteFailure:
        return "Disk may be full";
    case ResultSuccess:
        break;
    }
    return "Success";
}

std::string BuilderTypes::statusText(const std::string& outputName, BuildStatus status)
{
    switch (status) {
    case BuiltWithErrors:
        return outputName + " built with errors. See below for details.";
    case NotBuilt:
        return outputName + " did not build.";
    case Built:
        break;
    }
    return outputName + " built successfully!";
}

} // namespace corvala::app
