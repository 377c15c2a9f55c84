#include "engine/render/PictureDecoder.h"

#include "engine/render/ExifOrientation.h"
#include "engine/render/PictureCodecs.h"
#include "engine/render/PictureTransforms.h"

#include <utility>

namespace corvala::render {

namespace {
constexpr std::size_t keptScratchBytes = std::size_t{64} << 20;
} // namespace

bool readPictureInfo(const std::uint8_t* data, std::size_t size, PictureInfo& info)
{
    PictureInfo result;
    result.format = base::sniffPictureFormat(data, size);
    int w = 0, h = 0;
    switch (result.format) {
    case base::PictureFormat::Jpeg:
        if (!codecs::readJpegSize(data, size, w, h)) {
            return false;
        }
        result.orientation = readJpegExifOrientation(data, size);
        break;
    case base::PictureFormat::Png:
        if (!codecs::readPngSize(data, size, w, h)) {
            return false;
        }
        break;
    default: // not for the lean decoders
        return false;
    }
    const bool swap = orientationSwapsAxes(result.orientation);
    result.width = swap ? h : w;
    result.height = swap ? w : h;
    info = result;
    return true;
}

bool decodePicture(const std::uint8_t* data, std::size_t size, const TextureSizer& sizer, DecodedPicture& out)
{
    PictureInfo info;
    if (!readPictureInfo(data, size, info)) {
        return false;
    }
    int textureWidth = 0, textureHeight = 0;
    sizer(info.width, info.height, textureWidth, textureHeight);
    if (textureWidth <= 0 || textureHeight <= 0) {
        return false;
    }
    // The worker decodes one picture after another: its decoding buffer is kept
    // from one to the next (fresh memory costs page faults by the thousand),
    // unless an unusually large picture made it big.
    thread_local PixelBuffer scratch;
    struct ScratchTrim {
        ~ScratchTrim()
        {
            if (scratch.rgba.capacity() > keptScratchBytes) {
                PixelBytes().swap(scratch.rgba);
            }
        }
    } trim;
    PixelBuffer& decoded = scratch;
    if (info.format == base::PictureFormat::Jpeg) {
        // The DCT scale is chosen on the picture as stored, before it is turned.
        const bool swap = orientationSwapsAxes(info.orientation);
        if (!codecs::decodeJpeg(data, size, swap ? textureHeight : textureWidth, swap ? textureWidth : textureHeight,
                                decoded)) {
            return false;
        }
    } else if (!codecs::decodePng(data, size, decoded)) {
        return false;
    }
    DecodedPicture result;
    result.sourceWidth = info.width;
    result.sourceHeight = info.height;
    if (info.orientation == 1) {
        result.pixels = resamplePicture(decoded, textureWidth, textureHeight);
    } else {
        result.pixels = resamplePicture(applyOrientation(decoded, info.orientation), textureWidth, textureHeight);
    }
    if (result.pixels.empty()) {
        return false;
    }
    out = std::move(result);
    return true;
}

} // namespace corvala::render
