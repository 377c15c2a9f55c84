/*
 * Holds the process-wide texture settings behind one mutex: the shared GL device, the limits
 * derived from it, and the NPOT preference. setTextureDevice recomputes every limit from the
 * device and the desktop width, and getLimits returns a copy. computeTextureSize turns a requested
 * size into a texture size under given limits. setNpotSupport affects shape only at the next
 * setTextureDevice, where shape is computed.
 */
#include "engine/render/TextureSettings.h"

#include "engine/render/GlDevice.h"
#include "engine/render/RenderEngine.h"

#include <algorithm>
#include <mutex>

namespace corvala::render {

namespace {

struct Settings {
    std::mutex lock;
    std::shared_ptr<GlDevice> device;
    TextureLimits limits;
    NpotSupport npot = NpotSupport::FromDevice;
};

Settings& settings()
{
    static Settings s;
    return s;
}

// Returns the smallest power of two not below value, stopping at 2^30 so the shift cannot
// overflow. Values 0 and 1 give 1, and 600 gives 1024.
int nextPowerOfTwo(int value)
{
    int p = 1;
    while (p < value && p < (1 << 30)) {
        p <<= 1;
    }
    return p;
}

} // namespace

void TextureSettings::setTextureDevice(std::shared_ptr<GlDevice> device)
{
    script::D3DDISPLAYMODE desktop;
    // The mode source is called before the lock is taken, not while holding it.
    const int desktopWidth = RenderEngine::getCurrentDisplayMode(desktop) ? static_cast<int>(desktop.Width) : 0;
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    // A null device leaves both maxima at 0, which later yields a texture size of 0.
    s.limits.maxTextureWidth = device ? device->getMaxTextureSize() : 0;
    s.limits.maxTextureHeight = s.limits.maxTextureWidth;
    s.limits.squareOnly = false; // GLES 2 takes any power-of-two rectangle
    s.limits.desktopWidth = desktopWidth;
    s.limits.shape = device && device->hasNpotTextures() && s.npot == NpotSupport::FromDevice
                         ? TextureShape::AnySize
                         : TextureShape::PowerOfTwo;
    s.device = std::move(device);
}

std::shared_ptr<GlDevice> TextureSettings::getTextureDevice()
{
    std::lock_guard guard(settings().lock);
    return settings().device;
}

void TextureSettings::setImageQuality(ImageQualityType quality)
{
    std::lock_guard guard(settings().lock);
    settings().limits.quality = quality;
}

void TextureSettings::setNpotSupport(NpotSupport support)
{
    std::lock_guard guard(settings().lock);
    settings().npot = support;
}

TextureLimits TextureSettings::getLimits()
{
    std::lock_guard guard(settings().lock);
    return settings().limits;
}

int TextureSettings::qualityLimit(ImageQualityType quality, int desktopWidth)
{
    if (desktopWidth <= 0) {
        // Without a known desktop width, every quality gets 1024.
        return 1024;
    }
    const int p = nextPowerOfTwo(desktopWidth);
    switch (quality) {
    // With a 1920-wide desktop p is 2048, so quality 0 gives 512, quality 1 gives 1024 and any
    // other value gives 2048.
    case 0:
        return std::max(p / 4, 256);
    case 1:
        return std::max(p / 2, 512);
    default:
        return std::max(p, 1024);
    }
}

void TextureSettings::computeTextureSize(int rw, int rh, const TextureLimits& limits, int& tw, int& th)
{
    if (limits.shape == TextureShape::AnySize && !limits.squareOnly) {
        const int q = qualityLimit(limits.quality, limits.desktopWidth);
        const int capW = std::min(limits.maxTextureWidth, q);
        const int capH = std::min(limits.maxTextureHeight, q);
        if (capW < 1 || capH < 1) {
            tw = th = 0; // no device: no texture
            return;
        }
        tw = std::max(rw, 1);
        th = std::max(rh, 1);
        if (tw > capW || th > capH) {
            // Both sides shrink by one factor to keep the shape: a 4000x1000 request under 2048
            // caps uses scale 0.512 and becomes 2048x512.
            const double scale = std::min(static_cast<double>(capW) / tw, static_cast<double>(capH) / th);
            tw = std::clamp(static_cast<int>(tw * scale), 1, capW);
            th = std::clamp(static_cast<int>(th * scale), 1, capH);
        }
        return;
    }
    // On this path a 600x300 request first becomes 1024x512 and is then capped by the device
    // maxima and the quality limit.
    tw = rw <= 1 ? 1 : nextPowerOfTwo(rw);
    th = rh <= 1 ? 1 : nextPowerOfTwo(rh);
    tw = std::min(tw, limits.maxTextureWidth);
    th = std::min(th, limits.maxTextureHeight);
    const int q = qualityLimit(limits.quality, limits.desktopWidth);
    tw = std::min(tw, q);
    th = std::min(th, q);
    if (limits.squareOnly) {
        tw = th = std::min(tw, th);
    }
}

} // namespace corvala::render
