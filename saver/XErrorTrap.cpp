#include "saver/XErrorTrap.h"

#include <cassert>

namespace corvala::saver {

namespace {
// The newest trap alive. Xlib may call the handler on any thread that uses a
// connection, so the chain is read through an atomic.
std::atomic<XErrorTrap*> g_newest{nullptr};
} // namespace

XErrorTrap::XErrorTrap(Display* display) : m_display(display)
{
    XSync(m_display, False);
    m_outer = g_newest.load();
    m_previousHandler = XSetErrorHandler(onError);
    g_newest.store(this);
}

XErrorTrap::~XErrorTrap()
{
    assert(g_newest.load() == this && "X error traps must end newest first");
    XSetErrorHandler(m_previousHandler);
    g_newest.store(m_outer);
}

bool XErrorTrap::caughtError()
{
    XSync(m_display, False);
    return m_caught.load();
}

int XErrorTrap::onError(Display* display, XErrorEvent* event)
{
    XErrorTrap* trap = g_newest.load();
    XErrorHandler before = nullptr;
    for (; trap != nullptr; trap = trap->m_outer) {
        if (trap->m_display == display) {
            trap->m_caught.store(true);
            return 0;
        }
        before = trap->m_previousHandler;
    }
    return before != nullptr ? before(display, event) : 0;
}

} // namespace corvala::saver
