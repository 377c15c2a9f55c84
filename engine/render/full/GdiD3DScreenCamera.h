#pragma once

#include "engine/render/D3DScreenCamera.h"

#include <string>

namespace corvala::render {

// The authoring side's camera: GIF and TIFF pictures (by extension, any case) go
// through the full picture path, everything else through the lean one; background
// pictures are read from files.
class GdiD3DScreenCamera : public D3DScreenCamera {
public:
    GdiD3DScreenCamera(const script::Stage& stage, int border, int windowed) : D3DScreenCamera(stage, border, windowed)
    {
    }

    script::ActorImage* loadImage(const script::ImageActor& actor) const override;
    // Whether a file goes through the full path: its extension is "gif" or "tif".
    static bool usesFullPath(const std::string& path);

protected:
    bool loadBackground(const std::string& path) override;
};

} // namespace corvala::render
