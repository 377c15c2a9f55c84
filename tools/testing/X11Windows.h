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

// The first top-level window with this title, whatever its state; 0 when none
// has it (a window manager-less X server, as the tests' own, or Wine without
// one, keeps every top-level window straight on the root).
inline Window windowNamed(Display* display, const std::string& title)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count && found == 0; ++i) {
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
                found = name == title ? children[i] : 0;
                XFree(name);
            }
        }
        XFree(children);
    }
    return found;
}

} // namespace corvala::testing
