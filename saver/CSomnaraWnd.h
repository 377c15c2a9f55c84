#pragma once

#include "engine/render/X11Types.h"
#include "saver/SaverMessage.h"
#include "saver/TextScreen.h"

#include <functional>
#include <memory>

namespace corvala::render {
class ScreenWindow;
}

namespace corvala::saver {

// The player's window object: the screen saver library creates the native window
// and routes every message here. One global instance at a time (the library finds
// it through getInstance). Erasing fills the window black unless turned off.
class CSomnaraWnd {
public:
    CSomnaraWnd();
    virtual ~CSomnaraWnd();
    CSomnaraWnd(const CSomnaraWnd&) = delete;
    CSomnaraWnd& operator=(const CSomnaraWnd&) = delete;

    static CSomnaraWnd* getInstance();

    // Where the library put the native window.
    enum class Placement {
        FullScreen, // our own window over the whole screen
        Preview,    // a child of another program's window
        Hosted,     // a window that another program shows full screen (XScreenSaver)
        Windowed,   // our own ordinary window, for a show archive the user opened
    };

    // The native window the library attached, on the library's connection.
    void attach(Display* display, Window window, Placement placement);
    // Makes the painter of text screens on an attached surface; the painter must
    // be gone by the end of the window's Destroy.
    using TextPainterMaker = std::function<std::unique_ptr<TextScreen::Painter>()>;

    // A full-screen surface the library made on another display system (a
    // Wayland compositor); the camera draws on it, and there is no X11 window.
    void attachSurface(render::ScreenWindow* surface, TextPainterMaker makeTextPainter = {});
    render::ScreenWindow* getSurface() const { return m_surface; }
    // Null where the surface's library draws no text.
    std::unique_ptr<TextScreen::Painter> makeSurfaceTextPainter() const
    {
        return m_makeTextPainter ? m_makeTextPainter() : nullptr;
    }
    Display* getDisplay() const { return m_display; }
    Window getWindow() const { return m_window; }
    bool hasParent() const { return m_placement == Placement::Preview; }
    bool isHosted() const { return m_placement == Placement::Hosted; }
    bool isWindowed() const { return m_placement == Placement::Windowed; }

    // Messages the filter swallows never reach the handlers or the library's exit
    // rules; returns true when handled that way.
    virtual bool filterMessage(const SaverMessage&) { return false; }
    // Dispatches to the handlers below; returns -1 when creation fails.
    int handleMessage(const SaverMessage& message);

    // The window's timer, read by the library's loop: 0 when none runs.
    void setTimer(int periodMs) { m_timerPeriodMs = periodMs; }
    void killTimer() { m_timerPeriodMs = 0; }
    int getTimerPeriod() const { return m_timerPeriodMs; }
    // Asks the library to close the window (as the user's input would).
    void postClose() { m_closeRequested = true; }
    bool takeCloseRequest();

    void setEraseBackground(bool erase) { m_eraseBackground = erase; }

protected:
    virtual void onDraw() {}
    virtual int onCreateEarly() { return 0; }
    virtual int onCreateLate() { return 0; }
    virtual void onTimer() {}
    virtual void onSetFocus() {}
    virtual void onKillFocus() {}
    virtual void onDisplayChange() {}
    virtual void onSize() {}
    virtual void onClose() {}
    virtual void onDestroy() {}

private:
    void eraseBackground();

    Display* m_display = nullptr;
    Window m_window = 0;
    render::ScreenWindow* m_surface = nullptr;
    TextPainterMaker m_makeTextPainter;
    Placement m_placement = Placement::FullScreen;
    bool m_eraseBackground = true;
    int m_timerPeriodMs = 0;
    bool m_closeRequested = false;
};

} // namespace corvala::saver
