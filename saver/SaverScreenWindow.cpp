/*
 * Gives the camera its view of an X11 window: an X11ScreenWindow over the given display and
 * window.
 */
#include "saver/SaverScreenWindow.h"

#include "engine/render/X11ScreenWindow.h"

namespace corvala::saver {

std::unique_ptr<render::ScreenWindow> makeScreenWindow(Display* display, Window window)
{
    return std::make_unique<render::X11ScreenWindow>(display, window);
}

} // namespace corvala::saver
