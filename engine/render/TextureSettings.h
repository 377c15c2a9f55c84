#pragma once

#include "engine/render/Camera.h"

#include <memory>

namespace corvala::render {

class GlDevice;

// Whether textures must have power-of-two sides (to be mipmapped) or may take
// the size the picture is drawn at.
enum class TextureShape { PowerOfTwo, AnySize };

// Whether the device's own answer on non-power-of-two textures is used, or
// taken to be "no" (tests of the fallback on drivers that have them).
enum class NpotSupport { FromDevice, Missing };

// What bounds a texture's size: the device's largest texture, whether it takes
// square textures only, the desktop's width (0 when unknown), the quality and
// the shapes the device can mipmap.
struct TextureLimits {
    int maxTextureWidth = 0; // 0: no device, no texture can be made
    int maxTextureHeight = 0;
    bool squareOnly = false;
    int desktopWidth = 0;
    ImageQualityType quality = 0;
    TextureShape shape = TextureShape::PowerOfTwo;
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
    // Takes effect at the next setTextureDevice.
    static void setNpotSupport(NpotSupport support);
    static TextureLimits getLimits();

    // The largest texture side a quality allows on a desktop of this width
    // (1024 when the width is unknown): fair max(p / 4, 256), good max(p / 2, 512),
    // best max(p, 1024), p being the desktop width rounded up to a power of two.
    static int qualityLimit(ImageQualityType quality, int desktopWidth);
    // The texture for a picture requested at rw x rh. Power of two: each side the
    // next power of two, then capped by the device and the quality; square when
    // the device wants. Any size: the requested size itself, shrunk keeping its
    // aspect until it fits the same caps, so a picture is resampled (or not at
    // all) to the size it is drawn at instead of stretched to a power of two.
    static void computeTextureSize(int rw, int rh, const TextureLimits& limits, int& tw, int& th);
};

} // namespace corvala::render
