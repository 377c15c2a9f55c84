#pragma once

#include "engine/render/WaylandScreenWindow.h"
#include "saver/SaverExitRules.h"
#include "saver/wayland/OutputModeSource.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct wl_buffer;
struct wl_compositor;
struct wl_keyboard;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct xdg_surface;
struct xdg_toplevel;
struct xdg_wm_base;

namespace corvala::saver {

class CSomnaraWnd;
struct SaverMessage;

// What SaverLibrary does on X11, done for a full-screen show on a Wayland
// compositor, as a client of its own rather than through Xwayland: every output
// gets a full-screen toplevel painted black, and the one the show plays on (the
// one named, else the largest) also carries the EGL window the camera draws on.
// The pointer is hidden over them; the seat's keys, buttons, wheel and a move of
// the pointer end the show by the full-screen exit rules; SIGTERM, SIGINT and
// SIGHUP and the compositor's close request end it as closing the window does.
//
// Everything runs on the show's thread: the loop polls the connection and the
// end-signal pipe, and wakes for the window's timer as the X11 loop does. EGL
// reads the compositor's answers to its own requests on a queue of its own.
class WaylandSaverLibrary {
public:
    // Connects to the session's compositor and learns its outputs. Null, with
    // why, when the show cannot be drawn there natively.
    static std::unique_ptr<WaylandSaverLibrary> open(const std::string& outputName, std::string& why);
    ~WaylandSaverLibrary();
    WaylandSaverLibrary(const WaylandSaverLibrary&) = delete;
    WaylandSaverLibrary& operator=(const WaylandSaverLibrary&) = delete;

    // The modes of the output the show plays on, for the render engine.
    render::DisplayModeSource& modeSource() { return *m_modeSource; }
    // "HEADLESS-1, 800 x 600", for the line that says where the show plays.
    std::string describeShowOutput() const;
    // Why the output named was not taken; empty when it was or none was named.
    const std::string& choiceNote() const { return m_choiceNote; }

    // Runs the show until it is closed: 0 when it closed normally, 1 when no
    // surface could be made.
    int run(CSomnaraWnd& window);

    // The compositor's callbacks.
    struct Listeners;

private:
    struct Output {
        wl_output* proxy = nullptr;
        std::uint32_t globalName = 0;
        std::string name;
        int width = 0;
        int height = 0;
        int refreshHz = 0;
        std::vector<script::D3DDISPLAYMODE> modes;
    };
    struct Surface {
        WaylandSaverLibrary* owner = nullptr;
        Output* output = nullptr;
        wl_surface* surface = nullptr;
        xdg_surface* xdgSurface = nullptr;
        xdg_toplevel* toplevel = nullptr;
        wl_buffer* black = nullptr;
        int pendingWidth = 0;
        int pendingHeight = 0;
        int width = 0;
        int height = 0;
        bool configured = false;
    };
    friend struct Listeners;

    WaylandSaverLibrary() = default;
    bool createSurfaces(std::string& why);
    void configured(Surface& surface, std::uint32_t serial);
    void paintBlack(Surface& surface);
    void route(const SaverMessage& message);
    void closeWindow();
    bool dispatch(int timeoutMs);
    void loop();
    void hideSurfaces();
    void destroySurfaces();

    wl_display* m_display = nullptr;
    wl_registry* m_registry = nullptr;
    wl_compositor* m_compositor = nullptr;
    wl_shm* m_shm = nullptr;
    xdg_wm_base* m_wmBase = nullptr;
    wl_seat* m_seat = nullptr;
    wl_pointer* m_pointer = nullptr;
    wl_keyboard* m_keyboard = nullptr;
    std::vector<std::unique_ptr<Output>> m_outputs;
    std::vector<std::unique_ptr<Surface>> m_surfaces;
    Output* m_showOutput = nullptr;
    Surface* m_showSurface = nullptr;
    std::string m_choiceNote;
    std::unique_ptr<OutputModeSource> m_modeSource;
    wl_egl_window* m_eglWindow = nullptr;
    std::unique_ptr<render::WaylandScreenWindow> m_screenWindow;

    CSomnaraWnd* m_window = nullptr;
    SaverExitRules m_exitRules;
    bool m_focusSent = false;
    bool m_closeAsked = false; // by input or the compositor, acted on outside dispatching
    bool m_closing = false;
    bool m_done = false;
    std::chrono::steady_clock::time_point m_nextTick;
};

} // namespace corvala::saver
