/*
 * Shows the about box, either as a small X11 window or, when no display opens, as text on standard
 * output. With a display it makes a 440 by 140 black window that takes the window manager's close
 * request. It draws lines() centred in white after each run of exposures, and waits until a key, a
 * click or a client message arrives. It then destroys the window and closes its connection. Both
 * paths return 0.
 */
#include "saver/CSaverAboutDlg.h"

#include "engine/render/X11Connection.h"

#include "saver/ProductInfo.h"
#include "saver/TextScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

namespace corvala::saver {

int CSaverAboutDlg::doModal()
{
    Display* display = render::openX11Display();
    // With no display there is nothing to press, so the OK marker is left out of the printed
    // lines.
    if (display == nullptr) {
        std::printf("%s\n", ProductInfo::aboutCaption);
        for (const std::string& line : lines()) {
            if (line != "[ OK ]") {
                std::printf("%s\n", line.c_str());
            }
        }
        return 0;
    }
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(display, screen);
    attributes.event_mask = ExposureMask | KeyPressMask | ButtonPressMask;
    const Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, 440, 140, 0, CopyFromParent,
                                        InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    XStoreName(display, window, ProductInfo::aboutCaption);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    // Registering WM_DELETE_WINDOW makes the window manager's close button arrive as a
    // ClientMessage event.
    XSetWMProtocols(display, window, &deleteWindow, 1);
    XMapRaised(display, window);
    {
        // The enclosing block ends the TextScreen before the window and the connection it was made
        // from are destroyed.
        TextScreen text(display, window);
        for (bool open = true; open;) {
            XEvent event;
            XNextEvent(display, &event);
            switch (event.type) {
            case Expose:
                // A count of 0 marks the last exposure of a series, so the lines are drawn once
                // per series.
                if (event.xexpose.count == 0) {
                    text.draw(lines(), 0xFFFFFF, TextScreen::Centred);
                }
                break;
            case KeyPress:
            case ButtonPress:
            // Every client message ends the loop, including the delete request registered above.
            case ClientMessage:
                open = false;
                break;
            default:
                break;
            }
        }
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}

} // namespace corvala::saver
