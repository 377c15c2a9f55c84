/*
 * Routes the camera's picture loading by file content. Files the format table assigns to the full
 * decoder become libvips-backed GdiTextureImage objects, and everything else goes to the base
 * camera or to a plain TextureImage. Background pictures are first sized with readVipsPictureSize,
 * and that size is both the texture request and the background size.
 */
#include "engine/render/full/GdiD3DScreenCamera.h"

#include "base/PictureFormat.h"
#include "engine/render/TextureImage.h"
#include "engine/render/full/DesktopWallpaper.h"
#include "engine/render/full/GdiTextureImage.h"
#include "engine/render/full/VipsPicture.h"
#include "engine/script/ImageActor.h"

namespace corvala::render {

bool GdiD3DScreenCamera::usesFullPath(const std::string& path)
{
    // A file that cannot be read or identified gives an error result, and so false.
    const base::Result<base::PictureFormat> format = base::identifyPictureFile(path);
    const base::PictureFormatEntry* entry = format ? base::findPictureFormat(format.value()) : nullptr;
    return entry != nullptr && entry->decoder == base::PictureDecoder::Full;
}

script::ActorImage* GdiD3DScreenCamera::loadImage(const script::ImageActor& actor) const
{
    const std::string path = actor.getResourceLocation().getPath();
    // Actors that carry image data in memory, or whose file is not a full-decoder format, keep the
    // base camera's loading.
    if (actor.getImageDataSize() != 0 || !usesFullPath(path)) {
        return D3DScreenCamera::loadImage(actor);
    }
    int w = 0, h = 0;
    // The actor's scale-to-fit size becomes the requested texture size.
    actor.getScaleToFitDimension(w, h);
    auto image = std::make_unique<GdiTextureImage>(path, w, h);
    // On failure the unique_ptr frees the image and null is returned; on success the caller takes
    // ownership of the released pointer.
    return image->isValid() ? image.release() : nullptr;
}

std::string GdiD3DScreenCamera::getDesktopWallpaperPath() const
{
    return render::getDesktopWallpaperPath();
}

bool GdiD3DScreenCamera::loadBackground(const std::string& path)
{
    int width = 0, height = 0;
    // A file that cannot be sized is rejected before any texture is built.
    if (!readVipsPictureSize(path, width, height)) {
        return false;
    }
    if (usesFullPath(path)) {
        setBackgroundImage(std::make_unique<GdiTextureImage>(path, width, height), width, height);
    } else {
        setBackgroundImage(std::make_unique<TextureImage>(path, width, height), width, height);
    }
    calculateBgScale();
    return true; // an invalid picture is dropped by the caller
}

} // namespace corvala::render
