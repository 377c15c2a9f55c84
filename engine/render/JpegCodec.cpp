/*
 * Wraps turbojpeg for the lean picture path. Both entry points open a decompressor handle that
 * HandleCloser destroys on every return path, and readHeader refuses oversized files and pictures
 * before any pixel memory is taken. decodeJpeg then picks one of the library's scaling factors
 * from the header size and decodes straight into the caller's buffer as RGBA.
 */
#include "engine/render/PictureCodecs.h"
#include "engine/render/PictureLimits.h"

#include <turbojpeg.h>

#include <cstring>
#include <memory>

namespace corvala::render::codecs {

namespace {

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

bool readHeader(tjhandle handle, const std::uint8_t* data, std::size_t size, int& width, int& height)
{
    // Checked before the library reads anything; the 256 MiB limit also keeps the later cast to
    // unsigned long in range.
    if (data == nullptr || size == 0 || size > maxPictureFileBytes) {
        return false;
    }
    int w = 0, h = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle, data, static_cast<unsigned long>(size), &w, &h, &subsampling, &colorspace) != 0) {
        return false;
    }
    if (!isAcceptablePictureSize(static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(h))) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

} // namespace

bool readJpegSize(const std::uint8_t* data, std::size_t size, int& width, int& height)
{
    Handle handle(tjInitDecompress());
    // False when no handle can be made or the header is refused; width and height are written only
    // on success.
    return handle && readHeader(handle.get(), data, size, width, height);
}

bool decodeJpeg(const std::uint8_t* data, std::size_t size, int minWidth, int minHeight, PixelBuffer& out)
{
    Handle handle(tjInitDecompress());
    int width = 0, height = 0;
    if (!handle || !readHeader(handle.get(), data, size, width, height)) {
        return false;
    }
    // The factors come largest first; keep the last (smallest) one that still
    // covers the request without enlarging.
    int numFactors = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&numFactors);
    int scaledWidth = width, scaledHeight = height;
    for (int i = 0; factors != nullptr && i < numFactors; ++i) {
        const tjscalingfactor f = factors[i];
        // Enlarging factors are skipped, so the decode never goes above the stored size.
        if (f.num > f.denom) {
            continue;
        }
        const int w = TJSCALED(width, f);
        const int h = TJSCALED(height, f);
        // TJSCALED rounds up, so a 4000x3000 file asked for at least 500x375 takes the 1/8 factor
        // and decodes at 500x375; asked for 501x375 it stays at a larger factor. When no factor
        // covers the request, the full size is kept.
        if (w >= minWidth && h >= minHeight && w <= scaledWidth && h <= scaledHeight) {
            scaledWidth = w;
            scaledHeight = h;
        }
    }
    PixelBuffer& pixels = out;
    pixels.allocate(scaledWidth, scaledHeight);
    // A pitch of width * 4 bytes matches PixelBuffer's unpadded rows.
    const int result = tjDecompress2(handle.get(), data, static_cast<unsigned long>(size), pixels.rgba.data(),
                                     scaledWidth, scaledWidth * 4, scaledHeight, TJPF_RGBA, TJFLAG_LIMITSCANS);
    if (result != 0) {
        // Warnings are tolerated (many cameras write a stray byte or two), except
        // running out of data: a truncated file is a broken picture, not a grey one.
        if (tjGetErrorCode(handle.get()) != TJERR_WARNING ||
            std::strstr(tjGetErrorStr2(handle.get()), "Premature end") != nullptr) {
            return false;
        }
    }
    return true;
}

} // namespace corvala::render::codecs
