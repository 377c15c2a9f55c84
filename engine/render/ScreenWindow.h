#pragma once

#include "engine/render/X11Types.h"
#include "engine/script/Rect.h"

namespace corvala::render {

// A window a camera draws into: either a native X11 window (the player's window,
// the preview pane's child window) or an offscreen target of a given size, which
// the camera backs with a framebuffer object. Not owned by the camera.
class ScreenWindow {
public:
    virtual ~ScreenWindow() = default;
    // {0, 0, width, height} of the drawable area.
    virtual script::Rect getClientRect() const = 0;
    // The X11 connection and window to draw on; null and 0 for an offscreen target.
    virtual Display* getNativeDisplay() const = 0;
    virtual Window getNativeWindow() const = 0;
};

} // namespace corvala::render
