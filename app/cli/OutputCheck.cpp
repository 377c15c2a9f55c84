/*
 * Decides whether a command may replace its output path. checkOutput stats the path: a missing
 * path passes; a folder or a non-regular file fails; a path that is the same file as an input
 * fails. Otherwise it passes when anything may be overwritten, when the file is empty, or when
 * holds() finds the file already of the expected kind by opening it with that kind's reader.
 * checkWritable then shows the folder accepts a new file by creating and removing a temporary one.
 * Every failure carries status Failed and names the path.
 */
#include "app/cli/OutputCheck.h"

#include "app/builder/ShowKindTable.h"
#include "app/cli/CommandFailure.h"
#include "app/project/ProjectDocPathRelocator.h"
#include "app/project/ProjectFile.h"
#include "archive/CvmReader.h"
#include "base/InputFile.h"
#include "base/PictureFormat.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace corvala::cli {

namespace {

// Project files list paths and parameters; anything far larger is something else.
constexpr std::uintmax_t maxProjectBytes = 64u << 20;

// A file written by a newer version of the format still counts as a show file, so it is replaced
// like any other rather than refused as another kind.
bool isShowFile(const std::string& path)
{
    archive::CvmReader reader;
    const archive::CvmOpenResult result = reader.open(path);
    return result == archive::CvmValid || result == archive::CvmNewerVersion;
}

bool isProjectFile(const std::string& path, std::uintmax_t size)
{
    const base::Result<std::vector<std::uint8_t>> bytes = base::readWholeFile(path, maxProjectBytes);
    // A file larger than the cap is never taken for a project, whether by the size stat gave or by
    // readWholeFile refusing it.
    if (!bytes || size > maxProjectBytes) {
        return false;
    }
    app::ProjectDocPathRelocator relocator;
    app::ProjectFile::Contents contents;
    // It counts only when the project reader parses it without error; the relocator and contents
    // exist for that call and are then dropped.
    return app::ProjectFile::read(bytes.value().data(), bytes.value().size(), path, relocator, contents).ok();
}

// An MP4 file starts with its file type box, a Matroska or WebM file with its
// EBML header.
bool isVideoFile(const std::string& path)
{
    const base::Result<base::InputFile> file = base::InputFile::open(path);
    std::uint8_t head[8] = {};
    // A file that cannot be opened, or one shorter than eight bytes, is never taken for a video.
    if (!file || file.value().readAt(0, head, sizeof head) != sizeof head) {
        return false;
    }
    // The file type box's tag follows the box's four-byte size, at offsets 4 to 7.
    const bool mp4 = head[4] == 'f' && head[5] == 't' && head[6] == 'y' && head[7] == 'p';
    const bool matroska = head[0] == 0x1A && head[1] == 0x45 && head[2] == 0xDF && head[3] == 0xA3;
    return mp4 || matroska;
}

bool holds(const std::string& path, std::uintmax_t size, OutputKind kind)
{
    // Each detector reads the existing file, and checkOutput calls this only for a regular,
    // non-empty file that may not simply be overwritten.
    switch (kind) {
    case OutputKind::ShowFile:
        return isShowFile(path);
    case OutputKind::Project:
        return isProjectFile(path, size);
    case OutputKind::Video:
        return isVideoFile(path);
    case OutputKind::PngPicture: {
        const auto format = base::identifyPictureFile(path);
        return format && format.value() == base::PictureFormat::Png;
    }
    }
    return false;
}

// "a show file (.cvm, .scr, .run or .exe)": the extensions of the show kinds.
const std::string& showFileWords()
{
    // Built once from the show-kind table, skipping video rows and repeated extensions: with
    // extensions a, b and c the text reads "a show file (a, b or c)".
    static const std::string words = [] {
        std::vector<std::string> extensions;
        for (const app::ShowKindRow& row : app::showKinds) {
            if (!row.video() && std::find(extensions.begin(), extensions.end(), row.extension) == extensions.end()) {
                extensions.emplace_back(row.extension);
            }
        }
        std::string text = "a show file (";
        for (std::size_t i = 0; i < extensions.size(); ++i) {
            text += (i == 0 ? "" : (i + 1 == extensions.size() ? " or " : ", ")) + extensions[i];
        }
        return text + ")";
    }();
    return words;
}

const char* kindName(OutputKind kind)
{
    switch (kind) {
    case OutputKind::ShowFile:
        // The string is static, so the pointer stays valid after the call returns.
        return showFileWords().c_str();
    case OutputKind::Project:
        return "a project file (.cpj)";
    case OutputKind::PngPicture:
        return "a PNG picture";
    case OutputKind::Video:
        return "a video file";
    }
    return "";
}

} // namespace

// Compares device and inode, so two spellings of one path, or hard links to one file, match; when
// either path cannot be stat'ed, they do not.
bool sameFile(const std::string& a, const std::string& b)
{
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

base::Result<void> checkOutput(const std::string& out, OutputKind kind, Overwrite overwrite,
                               const std::vector<std::string>& inputs)
{
    struct stat st {};
    if (::stat(out.c_str(), &st) != 0) {
        return {}; // nothing there to lose
    }
    if (S_ISDIR(st.st_mode)) {
        return failureAt(ExitStatus::Failed, out, "a folder, not a file");
    }
    // Even with --force: the file would take the place of the pipe or device
    // node, which is never what writing "to" it meant.
    if (!S_ISREG(st.st_mode)) {
        return failureAt(ExitStatus::Failed, out, "a pipe, socket or device, not a file");
    }
    // An input that does not exist never matches, since sameFile needs both paths to stat.
    for (const std::string& input : inputs) {
        if (sameFile(out, input)) {
            return failureAt(ExitStatus::Failed, out, "also an input (" + input + "); the output must be another file");
        }
    }
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    // A zero-byte file has nothing to lose and passes whatever its kind: an empty out.cvm is
    // replaced without --force.
    if (overwrite == Overwrite::Anything || size == 0 || holds(out, size, kind)) {
        return {};
    }
    return failureAt(ExitStatus::Failed, out,
                     std::string("exists and is not ") + kindName(kind) + "; give --force to replace it all the same");
}

base::Result<void> checkWritable(const std::string& out)
{
    // A bare file name has an empty parent, so the probe goes into the current folder.
    std::filesystem::path folder = std::filesystem::path(out).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::string probe = (folder / ".corvala-probe-XXXXXX").string();
    // mkstemp needs a writable buffer; it replaces the six X's with a unique suffix and creates
    // the file exclusively.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        // errno from mkstemp gives the reason, such as a folder without write permission or on a
        // read-only file system.
        return cannotWrite(out, errno);
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

} // namespace corvala::cli
