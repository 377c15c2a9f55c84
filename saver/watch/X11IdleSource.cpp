#include "saver/watch/X11IdleSource.h"

#include <X11/Xatom.h>
#include <X11/extensions/scrnsaver.h>
#include <dlfcn.h>

#include <algorithm>

namespace corvala::saver {

struct X11IdleSource::Library {
    void* handle = nullptr;
    decltype(&XScreenSaverQueryExtension) queryExtension = nullptr;
    decltype(&XScreenSaverQueryInfo) queryInfo = nullptr;

    ~Library()
    {
        if (handle != nullptr) {
            ::dlclose(handle);
        }
    }
};

std::unique_ptr<X11IdleSource> X11IdleSource::open(std::string& why)
{
    auto library = std::make_unique<Library>();
    library->handle = ::dlopen("libXss.so.1", RTLD_NOW | RTLD_LOCAL);
    if (library->handle == nullptr) {
        why = "libXss.so.1 (the MIT-SCREEN-SAVER client library) is not installed";
        return nullptr;
    }
    library->queryExtension =
        reinterpret_cast<decltype(library->queryExtension)>(::dlsym(library->handle, "XScreenSaverQueryExtension"));
    library->queryInfo =
        reinterpret_cast<decltype(library->queryInfo)>(::dlsym(library->handle, "XScreenSaverQueryInfo"));
    if (library->queryExtension == nullptr || library->queryInfo == nullptr) {
        why = "libXss.so.1 lacks the MIT-SCREEN-SAVER calls";
        return nullptr;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        why = "no X display";
        return nullptr;
    }
    int event = 0;
    int error = 0;
    if (library->queryExtension(display, &event, &error) == 0) {
        XCloseDisplay(display);
        why = "the X server has no MIT-SCREEN-SAVER extension";
        return nullptr;
    }
    return std::unique_ptr<X11IdleSource>(new X11IdleSource(display, std::move(library)));
}

X11IdleSource::X11IdleSource(Display* display, std::unique_ptr<Library> library)
    : m_display(display), m_library(std::move(library))
{
    std::string why;
    m_bus = SessionBus::open(why); // none is fine: then nothing holds the show back but the X server
    m_holds = SessionHolds(m_bus.get());
}

X11IdleSource::~X11IdleSource()
{
    XCloseDisplay(m_display);
}

bool X11IdleSource::xscreensaverDaemonRuns() const
{
    // The daemon's own window, a child of the root window, carries the mark.
    const Atom version = XInternAtom(m_display, "_SCREENSAVER_VERSION", True);
    if (version == None) {
        return false;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count) == 0) {
        return false;
    }
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        found = XGetWindowProperty(m_display, children[i], version, 0, 64, False, XA_STRING, &type, &format, &items,
                                   &after, &data) == Success &&
                type == XA_STRING;
        if (data != nullptr) {
            XFree(data);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

IdleSource::Wait X11IdleSource::waitForIdle(std::chrono::milliseconds delay, WatchSignals& signals)
{
    // The server keeps the time since the last input but sends nothing when it
    // passes a mark, so it is asked again once the delay could have run out:
    // while the user works that is once a delay, never more than once a second.
    constexpr std::chrono::milliseconds shortest{1000};
    XScreenSaverInfo info{};
    for (;;) {
        if (m_library->queryInfo(m_display, DefaultRootWindow(m_display), &info) == 0) {
            return Wait::Lost;
        }
        const std::chrono::milliseconds idle{info.idle};
        // A program that suspended the server's screen saver (a video player, a
        // presentation) keeps the show away too.
        const bool suspended =
            info.state == ScreenSaverDisabled || (idle >= delay && (m_holds.idleInhibited() || m_holds.locked()));
        if (idle >= delay && !suspended) {
            return Wait::Idle;
        }
        // A little past the mark, so that the next answer is past it too.
        const std::chrono::milliseconds left = (suspended ? delay : delay - idle) + std::chrono::milliseconds(20);
        if (!signals.sleep(std::max(left, shortest))) {
            return Wait::Stopped;
        }
    }
}

} // namespace corvala::saver
