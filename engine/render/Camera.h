#pragma once

#include "engine/render/ResultCodes.h"
#include "engine/script/D3DDisplayMode.h"
#include "engine/script/Rect.h"

namespace corvala::render {

class ScreenWindow;

// Picture quality of a show's textures as the show parameters store it:
// 0 fair, 1 good, 2 best.
using ImageQualityType = int;

// What the animator and the hosting programs drive: draw a stage into a window.
// The animator uses preShow at start, renderFrame after each batch of stage
// frames and postShow at the end; the hosts use the rest.
class Camera {
public:
    virtual ~Camera() = default;
    // Where the picture is presented in the window's client area.
    virtual script::Rect getViewport() const = 0;
    // The stage's viewport in back-buffer pixels.
    virtual script::Rect getShowViewport() const = 0;
    // The area inside the stage margins in back-buffer pixels.
    virtual script::Rect getViewportMarginRect() const = 0;
    // Draws the stage's current state once and presents it.
    virtual bool renderFrame() = 0;
    // Refits the stage into the attached window after a size change.
    virtual bool onSize() = 0;
    virtual void setKeepAspectRatio(bool keep) = 0;
    virtual void setScaleToViewport(bool scale) = 0;
    // Quality of the textures of the next show.
    virtual void setImageQuality(ImageQualityType quality) = 0;
    // Non-zero: draw into the window; zero: full screen in the target mode.
    virtual void setWindowed(int windowed) = 0;
    virtual void setTargetFsMode(const script::D3DDISPLAYMODE& mode) = 0;
    // Creates and releases a device once to learn whether windowed drawing works.
    virtual void testForCompatibleVideoMode() = 0;
    // Draws into this window from now on; not owned.
    virtual void attach(ScreenWindow* window) = 0;
    // Releases the device and forgets the window.
    virtual void unattach() = 0;
    virtual void preShow() = 0;
    virtual void postShow() = 0;
    // In idle mode, draws only the background (with outlines when asked).
    virtual void idleRenderBackground(bool drawOutlines) = 0;
    virtual void enterIdleRenderMode() = 0;
    virtual void exitIdleRenderMode() = 0;
    // 0 on success, E_FAIL otherwise.
    virtual long createDevice() = 0;
    // Loads or reloads the stage's background picture.
    virtual void initBackground() = 0;
};

} // namespace corvala::render
