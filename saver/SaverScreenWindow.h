#pragma once

#include "engine/render/ScreenWindow.h"

#include <memory>

namespace corvala::saver {

// The camera's view of the window the screen saver library attached: an X11
// window on Linux, the window's handle on Windows (SaverScreenWindow.cpp and
// win32/SaverScreenWindow.cpp).
std::unique_ptr<render::ScreenWindow> makeScreenWindow(Display* display, Window window);

} // namespace corvala::saver
