// corvala-grab: saves what an X11 window shows as a PNG file. The run script uses
// it to keep a picture of a screen saver playing on a display nobody looks at.

#include "engine/render/PixelBuffer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/X11Connection.h"
#include "engine/render/X11ScreenWindow.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    std::string out;
    Window window = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--window" && i + 1 < argc) {
            window = std::strtoul(argv[++i], nullptr, 0);
        } else if (out.empty() && arg[0] != '-') {
            out = arg;
        } else {
            out.clear();
            break;
        }
    }
    if (out.empty()) {
        std::fputs("usage: corvala-grab [--window ID] OUT.png   (the root window by default; DISPLAY says where)\n",
                   stderr);
        return 2;
    }
    Display* display = corvala::render::openX11Display();
    if (display == nullptr) {
        std::fputs("corvala-grab: cannot open the X display\n", stderr);
        return 1;
    }
    if (window == 0) {
        window = DefaultRootWindow(display);
    }
    corvala::render::PixelBuffer pixels;
    if (!corvala::render::X11ScreenWindow(display, window).readPixels(pixels)) {
        std::fprintf(stderr, "corvala-grab: cannot read window 0x%lx\n", window);
        XCloseDisplay(display);
        return 1;
    }
    XCloseDisplay(display);
    if (!corvala::render::writePng(out, pixels)) {
        std::fprintf(stderr, "corvala-grab: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
