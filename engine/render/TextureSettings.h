#pragma once

#include "engine/render/Camera.h"

#include <memory>

namespace corvala::render {

class GlDevice;

// What bounds a texture's size: the device's largest texture, whether it takes
// square textures only, the desktop's width (0 when unknown) and the quality.
struct TextureLimits {
    int maxTextureWidth = 0; // 0: no device, no texture can be made
    int maxTextureHeight = 0;
    bool squareOnly = false;
    int desktopWidth = 0;
    ImageQualityType quality = 0;
};

// The process-wide texture settings: set by a camera on the UI thread whenever it
// gets or drops its device and when a show or idle mode starts, read by the
// texture images on the image worker. The desktop width is read when the device
// is set, so the worker never talks to the window system.
class TextureSettings {
public:
    TextureSettings() = delete;

    static void setTextureDevice(std::shared_ptr<GlDevice> device);
    static std::shared_ptr<GlDevice> getTextureDevice();
    static void setImageQuality(ImageQualityType quality);
    static TextureLimits getLimits();

    // The largest texture side a quality allows on a desktop of this width
    // (1024 when the width is unknown): fair max(p / 4, 256), good max(p / 2, 512),
    // best max(p, 1024), p being the desktop width rounded up to a power of two.
    static int qualityLimit(ImageQualityType quality, int desktopWidth);
    // The texture for a picture requested at rw x rh: each side the next power of
    // two, then capped by the device and the quality; square when the device wants.
    static void computeTextureSize(int rw, int rh, const TextureLimits& limits, int& tw, int& th);
};

} // namespace corvala::render
