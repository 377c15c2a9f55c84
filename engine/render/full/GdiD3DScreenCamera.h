#pragma once

#include "engine/render/D3DScreenCamera.h"

#include <string>

namespace corvala::render {

// The authoring side's camera: picture files whose content is a format the lean
// decoders do not read (GIF, TIFF, WebP, BMP, HEIF) go through the full picture
// path, JPEG and PNG through the lean one, whatever their names say; background
// pictures are read from files.
class GdiD3DScreenCamera : public D3DScreenCamera {
public:
    GdiD3DScreenCamera(const script::Stage& stage, int border, int windowed) : D3DScreenCamera(stage, border, windowed)
    {
    }

    script::ActorImage* loadImage(const script::ImageActor& actor) const override;
    // Whether a file goes through the full path, by the format its first bytes
    // show. A file that cannot be read or holds no known format does not.
    static bool usesFullPath(const std::string& path);

protected:
    bool loadBackground(const std::string& path) override;
    std::string getDesktopWallpaperPath() const override;
};

} // namespace corvala::render
