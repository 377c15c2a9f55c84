/*
 * Maps show kinds to their rows in showKinds and back, by file extension or by word, for a given
 * system, and turns result kinds, build statuses and writer codes into report text and line kinds.
 * Each lookup scans showKinds in table order and returns the first row that matches.
 */
#include "app/builder/BuilderTypes.h"

#include "app/builder/ShowKindTable.h"

#include <cstring>
#include <string>
#include <strings.h>

namespace corvala::app {

const char* BuilderTypes::extension(ShowKind kind)
{
    return showKindRow(kind).extension;
}

// Gives a row for every kind, so callers never check for a missing one.
const ShowKindRow& showKindRow(BuilderTypes::ShowKind kind)
{
    for (const ShowKindRow& row : showKinds) {
        if (row.kind == kind) {
            return row;
        }
    }
    // A kind with no row of its own gets the first row rather than an error.
    return showKinds[0];
}

namespace {

// Case-insensitive whole-text equality: the sizes must match first, so "scr" never matches "scrx".
// A null b, such as a row with no old extension, matches nothing.
bool sameText(std::string_view a, const char* b)
{
    return b != nullptr && a.size() == std::strlen(b) && ::strncasecmp(a.data(), b, a.size()) == 0;
}

bool fits(const ShowKindRow& row, ShowSystem system)
{
    // A row for ShowSystem::Any fits every system asked for.
    return row.system == ShowSystem::Any || row.system == system;
}

} // namespace

bool kindTakesExtension(const ShowKindRow& row, std::string_view extension)
{
    return sameText(extension, row.extension) || sameText(extension, row.oldExtension);
}

// When two fitting rows take the same extension, the one earlier in showKinds wins.
std::optional<BuilderTypes::ShowKind> showKindOfExtension(std::string_view extension, ShowSystem system)
{
    for (const ShowKindRow& row : showKinds) {
        if (fits(row, system) && kindTakesExtension(row, extension)) {
            return row.kind;
        }
    }
    return std::nullopt;
}

std::optional<BuilderTypes::ShowKind> showKindOfWord(std::string_view word, ShowSystem system)
{
    for (const ShowKindRow& row : showKinds) {
        if (fits(row, system) &&
            (sameText(word, row.word) || (row.oldExtension != nullptr && sameText(word, row.oldExtension + 1)))) {
            return row.kind;
        }
    }
    return std::nullopt;
}

// Any, and any value not listed, gives "any".
const char* systemWord(ShowSystem system)
{
    switch (system) {
    case ShowSystem::Linux:
        return "linux";
    case ShowSystem::Windows:
        return "windows";
    case ShowSystem::Any:
        break;
    }
    return "any";
}

const char* BuilderTypes::comment(ResultKind kind)
{
    switch (kind) {
    case ResultNotAnImage:
        return "File does not exist or is not an image file";
    case ResultWriteFailure:
        return "Disk may be full";
    case ResultUnreadable:
        return "File does not exist or cannot be read";
    case ResultNoFileName:
        return "The sound entry names no file";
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

// Unlike audioLineKind, a bad image here is reported as not an image rather than as unreadable.
BuilderTypes::ResultKind BuilderTypes::pictureLineKind(archive::CvmResult code)
{
    switch (code) {
    case archive::CvmOk:
        return ResultSuccess;
    case archive::CvmBadImage:
        return ResultNotAnImage;
    case archive::CvmSourceUnreadable:
        return ResultUnreadable;
    case archive::CvmWriteFailed:
    case archive::CvmNoTempFile:
    case archive::CvmNotAttached:
        break;
    }
    // The output side failed: no scratch space, no file, or a refused write.
    return ResultWriteFailure;
}

// For audio, a bad image and an unreadable source both report as unreadable; every output-side
// code reports as a write failure.
BuilderTypes::ResultKind BuilderTypes::audioLineKind(archive::CvmResult code)
{
    switch (code) {
    case archive::CvmOk:
        return ResultSuccess;
    case archive::CvmSourceUnreadable:
    case archive::CvmBadImage:
        return ResultUnreadable;
    case archive::CvmWriteFailed:
    case archive::CvmNoTempFile:
    case archive::CvmNotAttached:
        break;
    }
    return ResultWriteFailure;
}

} // namespace corvala::app
