#pragma once

#include "engine/render/X11Types.h"
#include "saver/SaverCommandLine.h"
#include "saver/SaverExitRules.h"

#include <chrono>
#include <memory>
#include <string>

namespace corvala::saver {

class CSomnaraWnd;
class XErrorTrap;

// What a desktop's screen saver framework does for a saver program, done here
// on X11: it makes the native window for the mode (our own full-screen window, a
// window XScreenSaver gives us, a child of a preview parent, or an ordinary
// window for a show archive the user opened), turns X events
// into window messages, runs the window's timer, applies the exit rules full
// screen, and closes the window when the session ends it with SIGTERM, SIGINT or
// SIGHUP, so that the window always stops its show and cleans up.
class SaverLibrary {
public:
    explicit SaverLibrary(CSomnaraWnd& window);
    ~SaverLibrary();
    SaverLibrary(const SaverLibrary&) = delete;
    SaverLibrary& operator=(const SaverLibrary&) = delete;

    // Runs a FullScreen, Hosted or Preview command line until the window closes:
    // 0 when it closed normally, 1 when no window could be made.
    int run(const SaverCommandLine& line);

private:
    bool createWindow(const SaverCommandLine& line);
    void loop();
    void handleEvent(XEvent& event);
    void route(const SaverMessage& message);
    void closeWindow();
    void grabInput();
    bool createArchiveWindow(Display* display, const std::string& archive);

    CSomnaraWnd& m_window;
    Display* m_display = nullptr;
    // Catches the connection's errors from the moment it is open to the moment
    // it is closed.
    std::unique_ptr<XErrorTrap> m_errorTrap;
    Window m_nativeWindow = 0;
    Window m_watchedWindow = 0; // the host or parent window, 0 when ours
    bool m_ownWindow = false;   // full screen or a window of our own
    bool m_windowed = false;    // an ordinary window: only its close button or Escape ends it
    bool m_closing = false;
    bool m_done = false;
    int m_randrEventBase = -1;
    Atom m_deleteWindowAtom = 0;
    SaverExitRules m_exitRules;
    std::chrono::steady_clock::time_point m_nextTick;
};

} // namespace corvala::saver
