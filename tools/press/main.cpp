// corvala-press: presses and releases each key named (an X key name such as
// "space", "Tab" or "Return"), in order, on the display DISPLAY names, as if typed
// into the window that has the keyboard.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: corvala-press KEY...   (X key names: space, Tab, Return, Escape, ...)\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("corvala-press: cannot open the X display\n", stderr);
        return 1;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const KeySym symbol = XStringToKeysym(argv[i]);
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
        if (code == 0) {
            std::fprintf(stderr, "corvala-press: no key %s\n", argv[i]);
            status = 2;
            break;
        }
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XSync(display, False);
    }
    XCloseDisplay(display);
    return status;
}
