/*
 * Runs one saver session over an X connection. run installs the end signals, and createWindow
 * opens the display and either takes a host's window or makes a window for the mode. The window
 * object is then sent Create, and loop turns X events, timer ticks and end requests into
 * SaverMessages until closeWindow sets m_done. m_nativeWindow is drawn into and m_watchedWindow is
 * the one whose resizing or destruction matters; when the two are equal the window is not ours to
 * unmap or destroy. m_ownWindow and m_windowed choose which close paths apply. SaverExitRules only
 * judges the full-screen window.
 */
#include "saver/SaverLibrary.h"

#include "engine/render/RenderEngine.h"
#include "engine/render/X11Connection.h"
#include "saver/CSomnaraWnd.h"
#include "saver/EndSignals.h"
#include "saver/PrivateTempFolder.h"
#include "saver/SaverStats.h"
#include "saver/XErrorTrap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace corvala::saver {

namespace {

// Xlib ends the program after this returns; the audio files must not outlive it.
int onXIoError(Display*)
{
    // Destructors will not run after this handler, so the private temporary folders are removed
    // here.
    PrivateTempFolder::removeAllNow();
    std::fputs("Somnara: the connection to the X server was lost\n", stderr);
    return 0;
}

Cursor blankCursor(Display* display, Window window)
{
    // One zero byte is a 1x1 bitmap with its bit clear. Used as both shape and mask, it draws
    // nothing, so the cursor is invisible.
    char empty[1] = {0};
    const Pixmap pixmap = XCreateBitmapFromData(display, window, empty, 1, 1);
    XColor black{};
    const Cursor cursor = XCreatePixmapCursor(display, pixmap, pixmap, &black, &black, 0, 0);
    // The cursor keeps what it needs from the pixmap, so the pixmap can be freed at once.
    XFreePixmap(display, pixmap);
    return cursor;
}

bool waitForMap(Display* display, Window window)
{
    // Tries up to 200 times, 10 ms apart, for about two seconds in all. The callers go on even
    // when it returns false.
    for (int i = 0; i < 200; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable) {
            return true;
        }
        ::usleep(10000);
    }
    return false;
}

} // namespace

SaverLibrary::SaverLibrary(CSomnaraWnd& window) : m_window(window) {}

SaverLibrary::~SaverLibrary()
{
    if (m_display != nullptr) {
        // The render engine is told to forget the display before XCloseDisplay frees it.
        render::RenderEngine::forgetX11Display(m_display);
        XCloseDisplay(m_display);
    }
    m_errorTrap.reset(); // only now: closing the connection may still report errors
}

// Returns 1 only when no window could be made. If Create is refused (a negative result), the loop
// is skipped, but closeWindow still sends Close and Destroy.
int SaverLibrary::run(const SaverCommandLine& line)
{
    EndSignals::install();
    if (!createWindow(line)) {
        return 1;
    }
    if (m_window.handleMessage(SaverMessage{SaverMessage::Create}) >= 0) {
        loop();
    }
    closeWindow();
    return 0;
}

bool SaverLibrary::createWindow(const SaverCommandLine& line)
{
    Display* display = render::openX11Display();
    if (display == nullptr) {
        std::fprintf(stderr, "Somnara: cannot open the X display\n");
        return false;
    }
    m_display = display;
    // A window that vanishes under us (the host closing its preview) must not end
    // the program from inside Xlib; the loop notices through DestroyNotify.
    m_errorTrap = std::make_unique<XErrorTrap>(display);
    // Must be set before anything else can fail on the connection, so a lost server still removes
    // the temporary folders.
    XSetIOErrorHandler(onXIoError);
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    int randrErrorBase = 0;
    // Without RandR, m_randrEventBase is -1, which turns off the screen-change check in
    // handleEvent.
    if (XRRQueryExtension(display, &m_randrEventBase, &randrErrorBase)) {
        XRRSelectInput(display, root, RRScreenChangeNotifyMask);
    } else {
        m_randrEventBase = -1;
    }

    // A host window of 0 means drawing straight onto the root window.
    if (line.mode == SaverCommandLine::Hosted) {
        const Window window = line.window != 0 ? line.window : root;
        XWindowAttributes attributes;
        // The probe is scoped to this lookup, so an error from a window id that does not exist is
        // seen here rather than later.
        XErrorTrap probe(display);
        if (XGetWindowAttributes(display, window, &attributes) == 0 || probe.caughtError()) {
            std::fprintf(stderr, "Somnara: window 0x%lx does not exist\n", line.window);
            return false;
        }
        // Drawing goes into the host's window itself, so the native and watched windows are the
        // same. closeWindow then only stops listening and never unmaps or destroys it.
        XSelectInput(display, window, StructureNotifyMask | ExposureMask);
        m_nativeWindow = window;
        m_watchedWindow = window;
        m_window.attach(display, window, CSomnaraWnd::Placement::Hosted);
        return true;
    }

    // Preview makes a black child of the parent window, the parent's size but at least 1x1. The
    // parent is watched so the child can follow its resizes and notice when it is destroyed.
    if (line.mode == SaverCommandLine::Preview) {
        XWindowAttributes parent;
        XErrorTrap probe(display);
        if (XGetWindowAttributes(display, line.window, &parent) == 0 || probe.caughtError()) {
            std::fprintf(stderr, "Somnara: preview window 0x%lx does not exist\n", line.window);
            return false;
        }
        XSelectInput(display, line.window, StructureNotifyMask);
        XSetWindowAttributes attributes{};
        attributes.background_pixel = BlackPixel(display, screen);
        attributes.event_mask = ExposureMask | StructureNotifyMask;
        m_nativeWindow = XCreateWindow(display, line.window, 0, 0, static_cast<unsigned>(std::max(1, parent.width)),
                                       static_cast<unsigned>(std::max(1, parent.height)), 0, CopyFromParent,
                                       InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
        m_watchedWindow = line.window;
        XMapWindow(display, m_nativeWindow);
        // The child must exist on the server before the window object draws into it.
        XSync(display, False);
        m_window.attach(display, m_nativeWindow, CSomnaraWnd::Placement::Preview);
        return true;
    }

    if (line.mode == SaverCommandLine::Archive) {
        return createArchiveWindow(display, line.archive);
    }

    // Full screen: our own window over the whole screen, without a cursor.
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(display, screen);
    attributes.event_mask =
        KeyPressMask | ButtonPressMask | PointerMotionMask | FocusChangeMask | ExposureMask | StructureNotifyMask;
    const Window window = XCreateWindow(display, root, 0, 0, static_cast<unsigned>(DisplayWidth(display, screen)),
                                        static_cast<unsigned>(DisplayHeight(display, screen)), 0, CopyFromParent,
                                        InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    m_nativeWindow = window;
    m_ownWindow = true;
    const Cursor cursor = blankCursor(display, window);
    XDefineCursor(display, window, cursor);
    XStoreName(display, window, "Corvala!");
    // The full-screen and above states are set before mapping, so the window manager applies them
    // when it first shows the window.
    Atom states[] = {XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False),
                     XInternAtom(display, "_NET_WM_STATE_ABOVE", False)};
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(states), 2);
    // With this protocol, the window manager's close button sends a ClientMessage instead of
    // cutting the connection.
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    m_deleteWindowAtom = deleteWindow;
    XSetWMProtocols(display, window, &deleteWindow, 1);
    XMapRaised(display, window);
    // Focus and grabs fail on a window that is not yet viewable, so mapping is waited for first.
    waitForMap(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    grabInput();
    Window rootReturn = 0, childReturn = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned mask = 0;
    // The start is taken in root coordinates to match the x_root and y_root that MotionNotify
    // later sends to the exit rules.
    if (XQueryPointer(display, root, &rootReturn, &childReturn, &rootX, &rootY, &winX, &winY, &mask)) {
        m_exitRules.setStartPosition(rootX, rootY);
    }
    // The window keeps the cursor it was given, so this handle can be freed.
    XFreeCursor(display, cursor);
    m_window.attach(display, window, CSomnaraWnd::Placement::FullScreen);
    return true;
}

// A show archive the user opened plays in an ordinary window of three quarters of
// the screen, named after the file, which the window manager may move, resize and
// close; the pointer and the keys stay the user's.
bool SaverLibrary::createArchiveWindow(Display* display, const std::string& archive)
{
    const int screen = DefaultScreen(display);
    // On a 1920x1080 screen this gives a 1440x810 window; the max keeps each side at least 1.
    const unsigned width = static_cast<unsigned>(std::max(1, DisplayWidth(display, screen) * 3 / 4));
    const unsigned height = static_cast<unsigned>(std::max(1, DisplayHeight(display, screen) * 3 / 4));
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(display, screen);
    // No pointer events are asked for, so the mouse never reaches the show here.
    attributes.event_mask = KeyPressMask | ExposureMask | StructureNotifyMask;
    const Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, width, height, 0, CopyFromParent,
                                        InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    m_nativeWindow = window;
    m_ownWindow = true;
    m_windowed = true;
    // "/home/u/Show.cvm" becomes "Show.cvm". With no slash, npos+1 wraps to 0 and the whole name
    // is kept.
    std::string title = archive.substr(archive.find_last_of('/') + 1);
    // Cutting the last 4 characters relies on the command-line parser only accepting names that
    // end in ".cvm" after at least one more character.
    title = title.substr(0, title.size() - 4) + " - Corvala!";
    XStoreName(display, window, title.c_str());
    // Sets the UTF-8 title that newer window managers read, beside the one XStoreName sets.
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    XClassHint classHint{};
    // XClassHint takes non-const char pointers, so the names are held in local strings for the
    // call.
    std::string name = "somnara";
    std::string className = "Somnara";
    classHint.res_name = name.data();
    classHint.res_class = className.data();
    XSetClassHint(display, window, &classHint);
    // Xlib takes format-32 property data as longs, so the id is passed as an unsigned long.
    const unsigned long pid = static_cast<unsigned long>(::getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    m_deleteWindowAtom = deleteWindow;
    XSetWMProtocols(display, window, &deleteWindow, 1);
    XMapRaised(display, window);
    waitForMap(display, window);
    m_window.attach(display, window, CSomnaraWnd::Placement::Windowed);
    return true;
}

void SaverLibrary::grabInput()
{
    Display* display = m_display;
    // The keys and the pointer come to the saver wherever the pointer is; without
    // the grab (another program holds one) focus and motion still close it.
    XGrabKeyboard(display, m_nativeWindow, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    // owner_events is True and the pointer is confined to the saver's window. The return values
    // are not checked.
    XGrabPointer(display, m_nativeWindow, True, ButtonPressMask | PointerMotionMask, GrabModeAsync, GrabModeAsync,
                 m_nativeWindow, None, CurrentTime);
}

void SaverLibrary::route(const SaverMessage& message)
{
    // After closing, every message is dropped; filterMessage returning true means the window has
    // taken the message itself.
    if (m_done || m_window.filterMessage(message)) {
        return;
    }
    m_window.handleMessage(message);
    // Only the full-screen window ends on input; a hosted, preview or archive window ignores these
    // rules.
    if (m_ownWindow && !m_windowed && m_exitRules.closes(message)) {
        closeWindow();
    }
}

void SaverLibrary::closeWindow()
{
    // m_closing makes this run once: run calls it again after loop, and event handlers may call it
    // during loop.
    if (m_closing || m_display == nullptr) {
        return;
    }
    m_closing = true;
    SaverStats::get().closeDecided();
    Display* display = m_display;
    // A window destroyed by its host has both ids set equal in handleEvent, so it is not unmapped
    // or destroyed again here.
    const bool ours = m_nativeWindow != m_watchedWindow; // the full-screen window or the preview child
    if (ours) {
        // What the user sees goes first: the window leaves the screen and the
        // keys and the pointer are theirs again before the show is taken down
        // (its sound, pictures and GL device take tens of milliseconds more).
        XUngrabKeyboard(display, CurrentTime);
        XUngrabPointer(display, CurrentTime);
        XUnmapWindow(display, m_nativeWindow);
        XSync(display, False);
        SaverStats::get().windowGone();
    }
    // Close is always sent before Destroy.
    m_window.handleMessage(SaverMessage{SaverMessage::Close});
    m_window.handleMessage(SaverMessage{SaverMessage::Destroy});
    SaverStats::get().showFreed();
    if (ours) {
        XDestroyWindow(display, m_nativeWindow);
    } else {
        // A host window is left in place; only its events stop being sent to us.
        XSelectInput(display, m_nativeWindow, NoEventMask);
    }
    // Waits until the server has handled the destroy or deselect before the loop ends.
    XSync(display, False);
    m_done = true;
}

void SaverLibrary::handleEvent(XEvent& event)
{
    Display* display = m_display;
    // RandR event types are offsets from a base known only at run time, so they are checked before
    // the switch.
    if (m_randrEventBase >= 0 && event.type == m_randrEventBase + RRScreenChangeNotify) {
        // Updates Xlib's stored screen size, so DisplayWidth and DisplayHeight below give the new
        // size.
        XRRUpdateConfiguration(&event);
        if (m_ownWindow && !m_windowed) {
            const int screen = DefaultScreen(display);
            XMoveResizeWindow(display, m_nativeWindow, 0, 0, static_cast<unsigned>(DisplayWidth(display, screen)),
                              static_cast<unsigned>(DisplayHeight(display, screen)));
        }
        route(SaverMessage{SaverMessage::DisplayChange});
        return;
    }
    switch (event.type) {
    case KeyPress:
        // Escape closes only the archive window; index 0 is the key's unshifted symbol.
        if (m_windowed && XLookupKeysym(&event.xkey, 0) == XK_Escape) {
            closeWindow();
            break;
        }
        route(SaverMessage{SaverMessage::KeyDown});
        break;
    case ButtonPress:
        route(SaverMessage{SaverMessage::ButtonDown});
        break;
    case MotionNotify:
        // Root coordinates, like the start position recorded in createWindow.
        route(SaverMessage{SaverMessage::MouseMove, event.xmotion.x_root, event.xmotion.y_root});
        break;
    case FocusIn:
    case FocusOut:
        // Grabs and the pointer's own focus changes are not the user leaving.
        if (event.xfocus.window == m_nativeWindow && event.xfocus.mode == NotifyNormal &&
            event.xfocus.detail != NotifyPointer && event.xfocus.detail != NotifyInferior) {
            route(SaverMessage{event.type == FocusIn ? SaverMessage::SetFocus : SaverMessage::KillFocus});
        }
        break;
    case Expose:
        // A count of 0 marks the last exposure of a series, so each series gives one Paint.
        if (event.xexpose.count == 0 && event.xexpose.window == m_nativeWindow) {
            route(SaverMessage{SaverMessage::Paint});
        }
        break;
    case ConfigureNotify:
        // The parent was resized, so the preview child follows; the child's own ConfigureNotify
        // then sends Size.
        if (event.xconfigure.window == m_watchedWindow && m_nativeWindow != m_watchedWindow) {
            XResizeWindow(display, m_nativeWindow, static_cast<unsigned>(std::max(1, event.xconfigure.width)),
                          static_cast<unsigned>(std::max(1, event.xconfigure.height)));
        } else if (event.xconfigure.window == m_nativeWindow) {
            route(SaverMessage{SaverMessage::Size});
        }
        break;
    case DestroyNotify:
        if (event.xdestroywindow.window == m_watchedWindow || event.xdestroywindow.window == m_nativeWindow) {
            // The host took the window away: nothing is left to draw on.
            m_watchedWindow = m_nativeWindow = event.xdestroywindow.window;
            closeWindow();
        }
        break;
    case ClientMessage:
        // The window manager's close button on our own window; other programs'
        // messages to a host window are not ours to act on.
        if (m_ownWindow && static_cast<Atom>(event.xclient.data.l[0]) == m_deleteWindowAtom) {
            closeWindow();
        }
        break;
    default:
        break;
    }
}

void SaverLibrary::loop()
{
    Display* display = m_display;
    const int xfd = ConnectionNumber(display);
    while (!m_done) {
        // All queued events are handled before checking end requests or the timer.
        while (!m_done && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            handleEvent(event);
        }
        if (m_done) {
            break;
        }
        if (EndSignals::take() || m_window.takeCloseRequest()) {
            closeWindow();
            break;
        }
        // The period is read from the window on each pass, so the show can change or stop its
        // timer; 0 or less means no timer.
        const int period = m_window.getTimerPeriod();
        auto now = std::chrono::steady_clock::now();
        if (period > 0 && now >= m_nextTick) {
            route(SaverMessage{SaverMessage::Timer});
            // The next tick is counted from after the Timer has been handled, so a slow tick
            // stretches the period instead of causing a burst of catch-up ticks.
            m_nextTick = std::chrono::steady_clock::now() + std::chrono::milliseconds(period);
            continue;
        }
        // Queued requests are sent before poll blocks, or the server might never see them.
        XFlush(display);
        int timeout = -1;
        if (period > 0) {
            // Rounding up stops poll from waking just before the deadline and spinning; for
            // example, 2.3 ms left waits 3 ms.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(m_nextTick - now).count();
            timeout = static_cast<int>(std::max<long long>(0, wait));
        }
        // Wakes on X input or on the end-signal descriptor; when that descriptor is negative, only
        // the X connection is polled.
        pollfd fds[2] = {{xfd, POLLIN, 0}, {EndSignals::fd(), POLLIN, 0}};
        ::poll(fds, EndSignals::fd() >= 0 ? 2 : 1, timeout);
    }
}

} // namespace corvala::saver
