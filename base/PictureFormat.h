#pragma once

#include "base/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace corvala::base {

// The one table of picture formats Corvala knows: for each format its usual
// file name extensions, the magic bytes that identify its content, and the
// decoder that reads it. Every place that must decide whether a file is a
// picture, or which decoder gets it, asks here.
//
// A file's content decides, not its name: the extension is only the first guess
// of which signature to try, so a ".jpg" that holds a PNG is read as the PNG it
// is, and a text file named ".jpg" is refused by name instead of reaching a
// decoder.
enum class PictureFormat { Unknown, Jpeg, Png, Gif, Tiff, WebP, Bmp, Heif };

// Which decoder reads a format. The lean decoders (libjpeg-turbo, libpng) are in
// every build, the player's too; the full path (libvips) only on the authoring
// side.
enum class PictureDecoder { None, Lean, Full };

// How the full path must be handed a format's bytes. libvips reads some formats
// only through loaders that take no stream: those get the whole file in memory.
enum class PictureSource { Stream, Memory };

struct PictureFormatEntry {
    PictureFormat format;
    std::string_view name;
    std::span<const std::string_view> extensions; // lower case, with the dot
    PictureDecoder decoder;
    PictureSource fullPathSource;
    // Whether the first bytes of a file are this format's signature. Reads only
    // within size.
    bool (*matches)(const std::uint8_t* head, std::size_t size);
};

// Bytes from the start of a file that are enough to tell every format apart.
inline constexpr std::size_t pictureSignatureBytes = 32;

std::span<const PictureFormatEntry> pictureFormats();
// The entry of a format; null for Unknown.
const PictureFormatEntry* findPictureFormat(PictureFormat format);
std::string_view pictureFormatName(PictureFormat format);

// The format a file name suggests by its extension (any case); Unknown when none.
PictureFormat pictureFormatFromName(std::string_view path);
// Whether a file name carries one of the table's extensions: how folders are
// searched for pictures before their content is looked at.
bool hasPictureExtension(std::string_view path);

// The format of the bytes at the start of a file, trying the guess first.
PictureFormat sniffPictureFormat(const std::uint8_t* head, std::size_t size,
                                 PictureFormat guess = PictureFormat::Unknown);
// Reads the start of the file and tells its format; the error names the file
// when it cannot be read or holds no picture of a known format.
Result<PictureFormat> identifyPictureFile(const std::string& path);

} // namespace corvala::base
