#pragma once

#include <X11/Xlib.h>

#include <atomic>

namespace corvala::saver {

// Catches the protocol errors of one X connection for as long as it lives, in
// place of Xlib's default handler, which prints the error and ends the program.
//
// Xlib has one error handler per process, so traps nest: the newest trap alive
// on a connection catches that connection's errors, and a trap that goes puts
// back the handler it found. Traps are made and destroyed on one thread, newest
// first; errors of a connection no trap watches go to the handler that was
// installed before the first trap.
class XErrorTrap {
public:
    // Sends the requests made so far first: their errors belong to whatever
    // caught errors before this trap.
    explicit XErrorTrap(Display* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Waits for the answers to every request made so far; true when one of them,
    // or any earlier one since the trap was set, failed.
    bool caughtError();

private:
    static int onError(Display* display, XErrorEvent* event);

    Display* m_display;
    XErrorHandler m_previousHandler = nullptr;
    XErrorTrap* m_outer = nullptr;
    std::atomic<bool> m_caught{false};
};

} // namespace corvala::saver
