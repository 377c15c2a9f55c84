#pragma once

#include "engine/render/X11Types.h"
#include "engine/script/Rect.h"

struct wl_display;
struct wl_egl_window;

namespace corvala::render {

// A window a camera draws into: either a native X11 window (the player's window,
// the preview pane's child window), a Wayland surface (the player's own full-screen
// surface on a Wayland session), or an offscreen target of a given size, which
// the camera backs with a framebuffer object. Not owned by the camera.
class ScreenWindow {
public:
    virtual ~ScreenWindow() = default;
    // {0, 0, width, height} of the drawable area.
    virtual script::Rect getClientRect() const = 0;
    // The X11 connection and window to draw on; null and 0 for an offscreen target.
    virtual Display* getNativeDisplay() const = 0;
    virtual Window getNativeWindow() const = 0;
    // The compositor connection and the surface's EGL window; null for the others.
    virtual wl_display* getWaylandDisplay() const { return nullptr; }
    virtual wl_egl_window* getWaylandEglWindow() const { return nullptr; }
};

} // namespace corvala::render
