#pragma once

// The top-level windows a test looks for on its private X server.

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace corvala::testing {

// The viewable top-level windows with this title, oldest first (windows stack
// in the order they were made).
inline std::vector<Window> viewableWindowsNamed(Display* display, const std::string& title)
{
    std::vector<Window> found;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return found;
    }
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        char* name = nullptr;
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
            XFetchName(display, children[i], &name) != 0) {
            if (title == name) {
                found.push_back(children[i]);
            }
            XFree(name);
        }
    }
    XFree(children);
    return found;
}

} // namespace corvala::testing
