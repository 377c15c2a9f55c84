/*
 * Opens an X display by name or from DISPLAY, retrying a refused connection after doubling pauses.
 */
#include "engine/render/X11Connection.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace corvala::render {

Display* openX11Display(const char* name)
{
    if (name == nullptr) {
        name = std::getenv("DISPLAY");
    }
    if (name == nullptr || *name == '\0') {
        return nullptr; // nothing to wait for
    }
    for (int attempt = 0;; ++attempt) {
        if (Display* display = XOpenDisplay(name)) {
            return display;
        }
        if (attempt == 8) {
            return nullptr;
        }
        // Pauses of 5, 10 ... 640 ms, eight in all, between nine attempts, for 1275 ms of sleep at
        // most.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 << attempt));
    }
}

} // namespace corvala::render
