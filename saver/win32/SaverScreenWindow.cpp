/*
 * Wraps a window, given as its handle's number, in a Win32ScreenWindow; the Display argument goes
 * unused.
 */
#include "saver/SaverScreenWindow.h"

#include "engine/render/wgl/Win32ScreenWindow.h"

namespace corvala::saver {

std::unique_ptr<render::ScreenWindow> makeScreenWindow(Display*, Window window)
{
    return std::make_unique<render::Win32ScreenWindow>(render::Win32ScreenWindow::toHandle(window));
}

} // namespace corvala::saver
