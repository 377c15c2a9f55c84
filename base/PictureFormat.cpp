/*
 * Keeps one table of picture formats, pairing each with its extensions, decoder kind, source kind
 * and signature test, and answers every format question from that table. A file name gives only a
 * first guess, taken from its last extension. sniffPictureFormat checks that guess's signature
 * first, then walks the table in order, and the first entry that matches wins. identifyPictureFile
 * opens the file through InputFile, reads at most pictureSignatureBytes from its start, and turns
 * a failed open or an unmatched head into an error that names the path.
 */
#include "base/PictureFormat.h"

#include "base/InputFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <strings.h>

namespace corvala::base {

namespace {

bool startsWith(const std::uint8_t* head, std::size_t size, std::size_t offset, std::string_view bytes)
{
    // True only when the pattern fits within the bytes read, so a short head fails the test
    // instead of being read past. Every matcher relies on this for its bounds.
    return size >= offset + bytes.size() && std::memcmp(head + offset, bytes.data(), bytes.size()) == 0;
}

bool isJpeg(const std::uint8_t* head, std::size_t size)
{
    return startsWith(head, size, 0, "\xFF\xD8\xFF");
}

bool isPng(const std::uint8_t* head, std::size_t size)
{
    return startsWith(head, size, 0, "\x89PNG\r\n\x1A\n");
}

bool isGif(const std::uint8_t* head, std::size_t size)
{
    return startsWith(head, size, 0, "GIF87a") || startsWith(head, size, 0, "GIF89a");
}

bool isTiff(const std::uint8_t* head, std::size_t size)
{
    // The views are given a length of 4 because each pattern holds a zero byte, where a plain
    // literal would stop.
    return startsWith(head, size, 0, std::string_view("II*\0", 4)) ||
           startsWith(head, size, 0, std::string_view("MM\0*", 4));
}

bool isWebP(const std::uint8_t* head, std::size_t size)
{
    // The two tags sit at offsets 0 and 8, and the bytes between them are not checked.
    return startsWith(head, size, 0, "RIFF") && startsWith(head, size, 8, "WEBP");
}

// "BM" alone is too weak a signature (plenty of text starts so), so the size of
// the header that follows the file header must be one of the known ones.
bool isBmp(const std::uint8_t* head, std::size_t size)
{
    if (!startsWith(head, size, 0, "BM") || size < 18) {
        return false;
    }
    // Read little-endian from offsets 14 to 17, which the size check above keeps in range. The top
    // byte is widened first so that its shift stays unsigned.
    const std::uint32_t infoSize = head[14] | (head[15] << 8) | (head[16] << 16) | (std::uint32_t{head[17]} << 24);
    static constexpr std::array<std::uint32_t, 8> known = {12, 16, 40, 52, 56, 64, 108, 124};
    return std::find(known.begin(), known.end(), infoSize) != known.end();
}

// An ISO media file whose major brand is one of the HEIF image brands.
bool isHeif(const std::uint8_t* head, std::size_t size)
{
    // The offset-4 test alone needs only 8 bytes, but the brand read below needs 12.
    if (!startsWith(head, size, 4, "ftyp") || size < 12) {
        return false;
    }
    static constexpr std::array<std::string_view, 8> brands = {"heic", "heix", "heim", "heis",
                                                               "hevc", "hevx", "mif1", "msf1"};
    const std::string_view brand(reinterpret_cast<const char*>(head + 8), 4);
    // The brand is the four bytes at offset 8, compared exactly, so case matters here.
    return std::find(brands.begin(), brands.end(), brand) != brands.end();
}

// Lower case with the dot. pictureFormatFromName compares them without regard to case.
constexpr std::string_view jpegExtensions[] = {".jpg", ".jpeg", ".jpe", ".jfif"};
constexpr std::string_view pngExtensions[] = {".png"};
constexpr std::string_view gifExtensions[] = {".gif"};
constexpr std::string_view tiffExtensions[] = {".tif", ".tiff"};
constexpr std::string_view webpExtensions[] = {".webp"};
constexpr std::string_view bmpExtensions[] = {".bmp", ".dib"};
constexpr std::string_view heifExtensions[] = {".heic", ".heif", ".hif"};

// BMP: the libvips here reads it through ImageMagick, whose loader has a memory
// form but no stream form.
constexpr PictureFormatEntry formats[] = {
    {PictureFormat::Jpeg, "JPEG", jpegExtensions, PictureDecoder::Lean, PictureSource::Stream, isJpeg},
    {PictureFormat::Png, "PNG", pngExtensions, PictureDecoder::Lean, PictureSource::Stream, isPng},
    {PictureFormat::Gif, "GIF", gifExtensions, PictureDecoder::Full, PictureSource::Stream, isGif},
    {PictureFormat::Tiff, "TIFF", tiffExtensions, PictureDecoder::Full, PictureSource::Stream, isTiff},
    {PictureFormat::WebP, "WebP", webpExtensions, PictureDecoder::Full, PictureSource::Stream, isWebP},
    {PictureFormat::Bmp, "BMP", bmpExtensions, PictureDecoder::Full, PictureSource::Memory, isBmp},
    {PictureFormat::Heif, "HEIF", heifExtensions, PictureDecoder::Full, PictureSource::Stream, isHeif},
};

// Only the part after the last slash counts, so a dot in a folder name is ignored: "shows.d/cover"
// gives none and "a/b.tar.png" gives ".png".
std::string_view extensionOf(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // A leading dot starts a hidden file's name, not an extension.
    return dot == std::string_view::npos || dot == 0 ? std::string_view() : name.substr(dot);
}

} // namespace

std::span<const PictureFormatEntry> pictureFormats()
{
    return formats;
}

const PictureFormatEntry* findPictureFormat(PictureFormat format)
{
    for (const PictureFormatEntry& entry : formats) {
        if (entry.format == format) {
            return &entry;
        }
    }
    return nullptr;
}

std::string_view pictureFormatName(PictureFormat format)
{
    const PictureFormatEntry* entry = findPictureFormat(format);
    return entry != nullptr ? entry->name : std::string_view("unknown");
}

PictureFormat pictureFormatFromName(std::string_view path)
{
    const std::string extension(extensionOf(path));
    if (extension.empty()) {
        return PictureFormat::Unknown;
    }
    for (const PictureFormatEntry& entry : formats) {
        for (std::string_view candidate : entry.extensions) {
            // Sizes are compared first, so strcasecmp only sees strings of equal length.
            // "Photo.JPG" gives ".JPG", which matches ".jpg" and yields Jpeg.
            if (candidate.size() == extension.size() && ::strcasecmp(candidate.data(), extension.c_str()) == 0) {
                return entry.format;
            }
        }
    }
    return PictureFormat::Unknown;
}

bool hasPictureExtension(std::string_view path)
{
    return pictureFormatFromName(path) != PictureFormat::Unknown;
}

PictureFormat sniffPictureFormat(const std::uint8_t* head, std::size_t size, PictureFormat guess)
{
    if (head == nullptr) {
        return PictureFormat::Unknown;
    }
    // An Unknown guess has no entry, so the search goes straight to the table walk. A ".jpg" that
    // holds a PNG fails isJpeg here, and the walk then reaches the Png entry.
    const PictureFormatEntry* guessed = findPictureFormat(guess);
    if (guessed != nullptr && guessed->matches(head, size)) {
        return guess;
    }
    for (const PictureFormatEntry& entry : formats) {
        if (entry.matches(head, size)) {
            return entry.format;
        }
    }
    return PictureFormat::Unknown;
}

Result<PictureFormat> identifyPictureFile(const std::string& path)
{
    const Result<InputFile> file = InputFile::open(path);
    if (!file) {
        return file.error();
    }
    std::uint8_t head[pictureSignatureBytes];
    // A file shorter than the buffer gives a smaller size, and the matchers read only within it.
    // An empty file gives 0 bytes and ends as Unknown.
    const std::size_t size = file.value().readAt(0, head, sizeof head);
    const PictureFormat format = sniffPictureFormat(head, size, pictureFormatFromName(path));
    if (format == PictureFormat::Unknown) {
        return Error{"not a picture Corvala reads (JPEG, PNG, GIF, TIFF, WebP, BMP or HEIF)", 0, path};
    }
    return format;
}

} // namespace corvala::base
