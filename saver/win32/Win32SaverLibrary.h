#pragma once

#include "saver/SaverCommandLine.h"
#include "saver/SaverExitRules.h"

#include <windows.h>

#include <chrono>

namespace corvala::saver {

class CSomnaraWnd;

// What the Windows screen saver library does for a saver program: makes the
// window for the mode (full screen over the primary monitor for /s, a child of
// the Display Properties' preview window for /p, an ordinary window for a show
// archive the user opened), turns window messages into the player's messages,
// runs the window's timer, applies the exit rules full screen and keeps the
// display awake while the show runs.
class Win32SaverLibrary {
public:
    explicit Win32SaverLibrary(CSomnaraWnd& window);
    ~Win32SaverLibrary();
    Win32SaverLibrary(const Win32SaverLibrary&) = delete;
    Win32SaverLibrary& operator=(const Win32SaverLibrary&) = delete;

    // Runs a FullScreen, Preview or Archive command line until the window closes:
    // 0 when it closed normally, 1 when no window could be made.
    int run(const SaverCommandLine& line);

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool createWindow(const SaverCommandLine& line);
    void loop();
    void route(const SaverMessage& message);
    void closeWindow();

    CSomnaraWnd& m_window;
    HWND m_native = nullptr;
    bool m_fullScreen = false;
    bool m_closing = false;
    bool m_done = false;
    SaverExitRules m_exitRules;
    std::chrono::steady_clock::time_point m_nextTick;
};

} // namespace corvala::saver
