/*
 * Explains why a file refused as a picture could not be read, trying cheap checks first: stat for
 * existence and file type, then opening, size, the signature bytes at the start and the last
 * sixteen bytes. The first check that fails gives the reason. A file that passes them all is
 * called damaged, because a reader has already refused it.
 */
#include "app/cli/PictureProblem.h"

#include "base/InputFile.h"
#include "base/PictureFormat.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace corvala::cli {

namespace {

using base::PictureFormat;

// The bytes a complete file of format ends with, looked for near its end:
// JPEG's end-of-image marker, PNG's IEND chunk, GIF's trailer. Some cameras
// pad after the marker, so a few bytes after it are allowed.
bool endsComplete(PictureFormat format, const std::uint8_t* tail, std::size_t size)
{
    const auto has = [tail, size](std::initializer_list<std::uint8_t> marker) {
        const std::uint8_t* end = tail + size;
        // Searches the whole tail, so the marker may sit anywhere in the last bytes and padding
        // after it is allowed.
        return std::search(tail, end, marker.begin(), marker.end()) != end;
    };
    switch (format) {
    case PictureFormat::Jpeg:
        return has({0xFF, 0xD9});
    case PictureFormat::Png:
        return has({'I', 'E', 'N', 'D'});
    case PictureFormat::Gif:
        // A single byte, so any 0x3B within the tail counts as the trailer.
        return has({0x3B});
    default:
        return true; // no end marker to look for
    }
}

constexpr std::size_t tailBytes = 16;

} // namespace

std::string whyUnreadable(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // stat follows links. A missing file gets plain words; other failures get the system's
        // text.
        return errno == ENOENT ? "no such file" : std::strerror(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return "a folder";
    }
    if (S_ISFIFO(info.st_mode)) {
        return "a named pipe";
    }
    if (S_ISSOCK(info.st_mode)) {
        return "a socket";
    }
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
        return "a device";
    }
    const base::Result<base::InputFile> file = base::InputFile::open(path);
    if (!file) {
        return std::strerror(file.error().code);
    }
    const std::uint64_t size = file.value().size();
    if (size == 0) {
        return "an empty file";
    }
    std::uint8_t head[base::pictureSignatureBytes] = {};
    const std::size_t got = file.value().readAt(0, head, sizeof head);
    // got may be below the signature size when the file is shorter; the name's format goes along
    // with the bytes read.
    const PictureFormat format = base::sniffPictureFormat(head, got, base::pictureFormatFromName(path));
    if (format == PictureFormat::Unknown) {
        return "not a picture (no JPEG, PNG, GIF, TIFF, WebP, BMP or HEIF)";
    }
    const std::string name(base::pictureFormatName(format));
    std::uint8_t tail[tailBytes] = {};
    // A 10-byte file is read whole from 0; a 1000-byte file is read from byte 984 to its end.
    const std::uint64_t from = size > tailBytes ? size - tailBytes : 0;
    const std::size_t tailSize = file.value().readAt(from, tail, sizeof tail);
    if (!endsComplete(format, tail, tailSize)) {
        return "a truncated " + name + " picture (it ends before its last part)";
    }
    return "a damaged " + name + " picture (its decoder refused it)";
}

} // namespace corvala::cli
