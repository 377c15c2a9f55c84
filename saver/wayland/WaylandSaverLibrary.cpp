/*
 * Drives a show on a Wayland session. open loads the client libraries, checks that EGL can draw on
 * Wayland, connects, collects the globals and each output's modes through the listeners, and picks
 * the show's output. run puts a full-screen toplevel on each output, the chosen one carrying the
 * EGL window the camera draws to and the others a black shared-memory buffer, and feeds
 * CSomnaraWnd messages made from timer ticks and input. closeWindow hides the toplevels, lets the
 * window free the show, then destroys the surfaces; the destructor releases the rest and
 * disconnects.
 */
#include "saver/wayland/WaylandSaverLibrary.h"

#include "engine/render/GlApi.h"
#include "engine/render/RenderEngine.h"
#include "saver/CSomnaraWnd.h"
#include "saver/EndSignals.h"
#include "saver/SaverStats.h"
#include "saver/wayland/OutputChoice.h"
#include "saver/wayland/ShmBuffer.h"
#include "saver/wayland/WaylandProtocols.h"
#include "saver/wayland/WaylandTextPainter.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace corvala::saver {

namespace {

// Each bind asks for the lower of this and what the compositor offers; an output bound below
// version 4 gets no name event, so its name stays empty.
constexpr std::uint32_t outputVersion = 4; // the first with the output's name
constexpr std::uint32_t seatVersion = 1;
constexpr std::uint32_t wmBaseVersion = 1;

// EGL lists its client extensions for EGL_NO_DISPLAY; the test is a plain substring search in that
// list.
bool hasClientExtension(const char* name)
{
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    return extensions != nullptr && std::strstr(extensions, name) != nullptr;
}

} // namespace

// Static callbacks only: the C listener tables take plain function pointers, and each reaches its
// object through the data given when its listener was added.
struct WaylandSaverLibrary::Listeners {
    // Keeps the first compositor, shm, wm_base and seat announced and ignores later ones; every
    // output is bound. Each Output sits behind its own unique_ptr, so the address given as
    // listener data stays valid as m_outputs grows.
    static void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
    {
        auto* self = static_cast<WaylandSaverLibrary*>(data);
        const auto bind = [&](const wl_interface* type, uint32_t wanted) {
            return wl_registry_bind(registry, name, type, std::min(version, wanted));
        };
        if (std::strcmp(interface, wl_compositor_interface.name) == 0 && self->m_compositor == nullptr) {
            self->m_compositor = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 1));
        } else if (std::strcmp(interface, wl_shm_interface.name) == 0 && self->m_shm == nullptr) {
            self->m_shm = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
        } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0 && self->m_wmBase == nullptr) {
            self->m_wmBase = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, wmBaseVersion));
            xdg_wm_base_add_listener(self->m_wmBase, &wmBaseListener, self);
        } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->m_seat == nullptr) {
            self->m_seat = static_cast<wl_seat*>(bind(&wl_seat_interface, seatVersion));
            wl_seat_add_listener(self->m_seat, &seatListener, self);
        } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
            auto output = std::make_unique<Output>();
            output->globalName = name;
            output->proxy = static_cast<wl_output*>(bind(&wl_output_interface, outputVersion));
            wl_output_add_listener(output->proxy, &outputListener, output.get());
            self->m_outputs.push_back(std::move(output));
        }
    }
    // Removals are ignored: an output that goes after open stays in m_outputs.
    static void globalRemove(void*, wl_registry*, uint32_t) {}

    // The pong must carry the ping's serial for the compositor to count the client as answering.
    static void ping(void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }

    static void outputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                               int32_t)
    {
    }
    // Refresh comes in millihertz and is cut to whole hertz: 59951 becomes 59. Negative values
    // become 0 in the mode, while the output's width and height keep what was sent.
    static void outputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t refresh)
    {
        auto* output = static_cast<Output*>(data);
        script::D3DDISPLAYMODE mode;
        mode.Width = static_cast<std::uint32_t>(std::max(0, width));
        mode.Height = static_cast<std::uint32_t>(std::max(0, height));
        mode.RefreshRate = static_cast<std::uint32_t>(std::max(0, refresh) / 1000);
        mode.Format = script::D3DFMT_X8R8G8B8;
        if ((flags & WL_OUTPUT_MODE_CURRENT) != 0) {
            output->width = width;
            output->height = height;
            output->refreshHz = static_cast<int>(mode.RefreshRate);
            // The current mode first, as XRandR lists the screen's own mode.
            output->modes.insert(output->modes.begin(), mode);
        } else {
            output->modes.push_back(mode);
        }
    }
    static void outputDone(void*, wl_output*) {}
    static void outputScale(void*, wl_output*, int32_t) {}
    static void outputName(void* data, wl_output*, const char* name) { static_cast<Output*>(data)->name = name; }
    static void outputDescription(void*, wl_output*, const char*) {}

    // xdg_surface's configure ends a sequence, after the toplevel's own, so pendingWidth and
    // pendingHeight already hold the size.
    static void surfaceConfigure(void* data, xdg_surface*, uint32_t serial)
    {
        auto* surface = static_cast<Surface*>(data);
        surface->owner->configured(*surface, serial);
    }

    // Only stored: 0 means the client picks, which configured turns into the output's size.
    static void toplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*)
    {
        auto* surface = static_cast<Surface*>(data);
        surface->pendingWidth = width;
        surface->pendingHeight = height;
    }
    // Only flagged; loop returns on its next pass and run then closes the show.
    static void toplevelClose(void* data, xdg_toplevel*) { static_cast<Surface*>(data)->owner->m_closeAsked = true; }

    static void seatCapabilities(void* data, wl_seat* seat, uint32_t capabilities)
    {
        auto* self = static_cast<WaylandSaverLibrary*>(data);
        // A seat loses its pointer or keyboard when the last such device goes
        // (a mouse unplugged, a remote desktop's device ended), and the
        // compositor sends nothing more to the old object: a device that
        // comes later needs a new one.
        const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
        if (!pointer && self->m_pointer != nullptr) {
            wl_pointer_destroy(self->m_pointer);
            self->m_pointer = nullptr;
        } else if (pointer && self->m_pointer == nullptr) {
            self->m_pointer = wl_seat_get_pointer(seat);
            wl_pointer_add_listener(self->m_pointer, &pointerListener, self);
        }
        const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
        if (!keyboard && self->m_keyboard != nullptr) {
            wl_keyboard_destroy(self->m_keyboard);
            self->m_keyboard = nullptr;
        } else if (keyboard && self->m_keyboard == nullptr) {
            self->m_keyboard = wl_seat_get_keyboard(seat);
            wl_keyboard_add_listener(self->m_keyboard, &keyboardListener, self);
        }
    }
    static void seatName(void*, wl_seat*, const char*) {}

    // A null cursor surface hides the pointer over the show; the serial is the enter event's.
    static void pointerEnter(void* data, wl_pointer* pointer, uint32_t serial, wl_surface*, wl_fixed_t x, wl_fixed_t y)
    {
        auto* self = static_cast<WaylandSaverLibrary*>(data);
        wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
        // Positions are the surface's own; where the pointer comes onto another of
        // the show's surfaces, its moves are measured from there.
        self->m_exitRules.setStartPosition(wl_fixed_to_int(x), wl_fixed_to_int(y));
    }
    static void pointerLeave(void*, wl_pointer*, uint32_t, wl_surface*) {}
    static void pointerMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y)
    {
        static_cast<WaylandSaverLibrary*>(data)->route(
            SaverMessage{SaverMessage::MouseMove, wl_fixed_to_int(x), wl_fixed_to_int(y)});
    }
    // Only presses route, so one click gives one ButtonDown.
    static void pointerButton(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t, uint32_t state)
    {
        if (state == WL_POINTER_BUTTON_STATE_PRESSED) {
            static_cast<WaylandSaverLibrary*>(data)->route(SaverMessage{SaverMessage::ButtonDown});
        }
    }
    // The wheel is a button to X11 clients; it ends the show the same way here.
    static void pointerAxis(void* data, wl_pointer*, uint32_t, uint32_t, wl_fixed_t)
    {
        static_cast<WaylandSaverLibrary*>(data)->route(SaverMessage{SaverMessage::ButtonDown});
    }

    // The keymap fd is the client's to close; the show never reads the keymap.
    static void keyboardKeymap(void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { ::close(fd); }
    // Keys already down when the show got the keyboard were pressed before it began.
    static void keyboardEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}
    static void keyboardLeave(void*, wl_keyboard*, uint32_t, wl_surface*) {}
    // Only presses route, so releasing a key held from before the show does nothing.
    static void keyboardKey(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t state)
    {
        if (state == WL_KEYBOARD_KEY_STATE_PRESSED) {
            static_cast<WaylandSaverLibrary*>(data)->route(SaverMessage{SaverMessage::KeyDown});
        }
    }
    static void keyboardModifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}

    static const wl_registry_listener registryListener;
    static const xdg_wm_base_listener wmBaseListener;
    static const wl_output_listener outputListener;
    static const wl_seat_listener seatListener;
    static const wl_pointer_listener pointerListener;
    static const wl_keyboard_listener keyboardListener;
    static const xdg_surface_listener surfaceListener;
    static const xdg_toplevel_listener toplevelListener;
};

using L = WaylandSaverLibrary::Listeners;
const wl_registry_listener L::registryListener{.global = L::global, .global_remove = L::globalRemove};
const xdg_wm_base_listener L::wmBaseListener{.ping = L::ping};
const wl_output_listener L::outputListener{.geometry = L::outputGeometry,
                                           .mode = L::outputMode,
                                           .done = L::outputDone,
                                           .scale = L::outputScale,
                                           .name = L::outputName,
                                           .description = L::outputDescription};
const wl_seat_listener L::seatListener{.capabilities = L::seatCapabilities, .name = L::seatName};
// Bound at version 1: only the first events of the pointer and the keyboard come.
const wl_pointer_listener L::pointerListener{.enter = L::pointerEnter,
                                             .leave = L::pointerLeave,
                                             .motion = L::pointerMotion,
                                             .button = L::pointerButton,
                                             .axis = L::pointerAxis,
                                             .frame = nullptr,
                                             .axis_source = nullptr,
                                             .axis_stop = nullptr,
                                             .axis_discrete = nullptr,
                                             .axis_value120 = nullptr};
const wl_keyboard_listener L::keyboardListener{.keymap = L::keyboardKeymap,
                                               .enter = L::keyboardEnter,
                                               .leave = L::keyboardLeave,
                                               .key = L::keyboardKey,
                                               .modifiers = L::keyboardModifiers,
                                               .repeat_info = nullptr};
const xdg_surface_listener L::surfaceListener{.configure = L::surfaceConfigure};
// configure_bounds and wm_capabilities come only from xdg_wm_base versions above the one bound, so
// they stay null.
const xdg_toplevel_listener L::toplevelListener{.configure = L::toplevelConfigure,
                                                .close = L::toplevelClose,
                                                .configure_bounds = nullptr,
                                                .wm_capabilities = nullptr};

// Each failure leaves its reason in why. Once self exists, returning null destroys it, and the
// destructor releases whatever the listeners had bound by then.
std::unique_ptr<WaylandSaverLibrary> WaylandSaverLibrary::open(const std::string& outputName, std::string& why)
{
    const WaylandLibrary* library = WaylandLibrary::load();
    if (library == nullptr) {
        why = "libwayland-client.so.0 is not installed";
        return nullptr;
    }
    if (!WaylandLibrary::loadEglWindows()) {
        why = "libwayland-egl.so.1 is not installed";
        return nullptr;
    }
    if (!render::loadGlApi()) {
        why = render::glApiError();
        return nullptr;
    }
    if (!hasClientExtension("EGL_EXT_platform_wayland") && !hasClientExtension("EGL_KHR_platform_wayland")) {
        why = "the system's EGL cannot draw on Wayland surfaces";
        return nullptr;
    }
    std::unique_ptr<WaylandSaverLibrary> self(new WaylandSaverLibrary);
    self->m_display = library->displayConnect(nullptr);
    if (self->m_display == nullptr) {
        why = "no Wayland compositor answers";
        return nullptr;
    }
    self->m_registry = wl_display_get_registry(self->m_display);
    wl_registry_add_listener(self->m_registry, &Listeners::registryListener, self.get());
    // The first round trip lists the globals, the second the outputs' modes and names.
    if (library->displayRoundtrip(self->m_display) < 0 || library->displayRoundtrip(self->m_display) < 0) {
        why = "the compositor did not answer";
        return nullptr;
    }
    // Surfaces need the compositor, the black buffers need shm and the toplevels need xdg_wm_base.
    if (self->m_compositor == nullptr || self->m_shm == nullptr || self->m_wmBase == nullptr) {
        why = "the compositor offers no xdg_wm_base";
        return nullptr;
    }
    std::vector<OutputSummary> summaries;
    for (const auto& output : self->m_outputs) {
        summaries.push_back({output->name, output->width, output->height});
    }
    // choose gives -1 only for an empty list; an unmatched name still yields the largest output,
    // with the note kept.
    const OutputChoice choice = OutputChoice::choose(summaries, outputName);
    if (choice.index < 0) {
        why = "the compositor lists no output";
        return nullptr;
    }
    self->m_choiceNote = choice.note;
    self->m_showOutput = self->m_outputs[static_cast<std::size_t>(choice.index)].get();
    const Output& shown = *self->m_showOutput;
    // modes.front() is the current mode when the compositor marked one; with no modes the zeroed
    // mode has Width 0, for which getCurrentMode reports false.
    self->m_modeSource = std::make_unique<OutputModeSource>(
        shown.modes.empty() ? script::D3DDISPLAYMODE{} : shown.modes.front(), shown.modes);
    return self;
}

// m_display is null only when open failed before connecting, when nothing else was bound. Surfaces
// go before the objects that made them, every proxy before the connection.
WaylandSaverLibrary::~WaylandSaverLibrary()
{
    if (m_display == nullptr) {
        return;
    }
    destroySurfaces();
    // EGL lets go of the connection before it closes.
    render::RenderEngine::forgetWaylandDisplay(m_display);
    if (m_keyboard != nullptr) {
        wl_keyboard_destroy(m_keyboard);
    }
    if (m_pointer != nullptr) {
        wl_pointer_destroy(m_pointer);
    }
    if (m_seat != nullptr) {
        wl_seat_destroy(m_seat);
    }
    for (const auto& output : m_outputs) {
        wl_output_destroy(output->proxy);
    }
    if (m_wmBase != nullptr) {
        xdg_wm_base_destroy(m_wmBase);
    }
    if (m_shm != nullptr) {
        wl_shm_destroy(m_shm);
    }
    if (m_compositor != nullptr) {
        wl_compositor_destroy(m_compositor);
    }
    wl_registry_destroy(m_registry);
    WaylandLibrary::get().displayDisconnect(m_display);
}

// Needs a successful open, since m_showOutput is dereferenced; gives for example "DP-1, 2560 x
// 1440" or "an unnamed output, 1920 x 1080".
std::string WaylandSaverLibrary::describeShowOutput() const
{
    const Output& output = *m_showOutput;
    return (output.name.empty() ? std::string("an unnamed output") : output.name) + ", " +
           std::to_string(output.width) + " x " + std::to_string(output.height);
}

// Every output gets a full-screen toplevel, so those without the show turn black once configured.
// Only the show's output gets the EGL window, at its mode's size but at least 1 x 1, and the
// screen window the renderer draws through; a failure there returns before that surface joins
// m_surfaces.
bool WaylandSaverLibrary::createSurfaces(std::string& why)
{
    for (const auto& output : m_outputs) {
        auto surface = std::make_unique<Surface>();
        surface->owner = this;
        surface->output = output.get();
        surface->surface = wl_compositor_create_surface(m_compositor);
        surface->xdgSurface = xdg_wm_base_get_xdg_surface(m_wmBase, surface->surface);
        xdg_surface_add_listener(surface->xdgSurface, &Listeners::surfaceListener, surface.get());
        surface->toplevel = xdg_surface_get_toplevel(surface->xdgSurface);
        xdg_toplevel_add_listener(surface->toplevel, &Listeners::toplevelListener, surface.get());
        xdg_toplevel_set_title(surface->toplevel, "Corvala!");
        xdg_toplevel_set_app_id(surface->toplevel, "somnara");
        xdg_toplevel_set_fullscreen(surface->toplevel, output->proxy);
        if (output.get() == m_showOutput) {
            m_showSurface = surface.get();
            const int width = std::max(1, output->width);
            const int height = std::max(1, output->height);
            m_eglWindow = WaylandLibrary::get().eglWindowCreate(surface->surface, width, height);
            if (m_eglWindow == nullptr) {
                why = "no EGL window could be made on the surface";
                return false;
            }
            m_screenWindow = std::make_unique<render::WaylandScreenWindow>(m_display, m_eglWindow, width, height);
        }
        // The first commit, without a buffer, asks the compositor for a size.
        wl_surface_commit(surface->surface);
        m_surfaces.push_back(std::move(surface));
    }
    return true;
}

// Runs for each configure; the ack comes first so the commits below answer it. With no size given,
// a 1920 x 1080 output makes the surface 1920 x 1080; a size the compositor sends wins.
void WaylandSaverLibrary::configured(Surface& surface, std::uint32_t serial)
{
    xdg_surface_ack_configure(surface.xdgSurface, serial);
    // No size means the client chooses: the output's own.
    const int width = surface.pendingWidth > 0 ? surface.pendingWidth : std::max(1, surface.output->width);
    const int height = surface.pendingHeight > 0 ? surface.pendingHeight : std::max(1, surface.output->height);
    const bool first = !surface.configured;
    const bool resized = width != surface.width || height != surface.height;
    surface.configured = true;
    surface.width = width;
    surface.height = height;
    if (&surface != m_showSurface) {
        if (resized) {
            paintBlack(surface);
        }
        return;
    }
    if (first) {
        // Black until the camera's first frame replaces it.
        paintBlack(surface);
    }
    // The EGL and screen windows follow the new size; Size goes to the show only on later
    // configures, since it was made at the output's size.
    if (resized) {
        WaylandLibrary::get().eglWindowResize(m_eglWindow, width, height, 0, 0);
        m_screenWindow->setSize(width, height);
        if (!first) {
            route(SaverMessage{SaverMessage::Size});
        }
    }
    if (!m_focusSent) {
        // The surface is the show's now: the show starts as a full-screen window
        // that gets the focus does.
        m_focusSent = true;
        route(SaverMessage{SaverMessage::SetFocus});
    }
}

// With no draw function the buffer stays the zeros of a fresh file, black in XRGB8888. Without a
// buffer the surface is still committed, which carries the ack from configured. The older buffer
// is destroyed only after the new one is attached and committed.
void WaylandSaverLibrary::paintBlack(Surface& surface)
{
    wl_buffer* black = makeShmBuffer(m_shm, surface.width, surface.height);
    if (black == nullptr) {
        wl_surface_commit(surface.surface);
        return;
    }
    wl_surface_attach(surface.surface, black, 0, 0);
    wl_surface_damage(surface.surface, 0, 0, surface.width, surface.height);
    wl_surface_commit(surface.surface);
    if (surface.black != nullptr) {
        wl_buffer_destroy(surface.black);
    }
    surface.black = black;
}

// Surfaces come first, then the window gets the screen window and a text painter factory, then
// Create. A negative Create result skips the loop, but closeWindow runs either way; 1 is returned
// only when surfaces could not be made.
int WaylandSaverLibrary::run(CSomnaraWnd& window)
{
    m_window = &window;
    EndSignals::install();
    std::string why;
    if (!createSurfaces(why)) {
        std::fprintf(stderr, "Somnara: %s\n", why.c_str());
        return 1;
    }
    // The window's Destroy drops the text painter, before the surfaces go.
    window.attachSurface(m_screenWindow.get(), [this] {
        return std::make_unique<WaylandTextPainter>(m_display, m_shm, m_showSurface->surface, *m_screenWindow);
    });
    if (window.handleMessage(SaverMessage{SaverMessage::Create}) >= 0) {
        loop();
    }
    closeWindow();
    return 0;
}

// Nothing reaches the window once closeWindow is done, and a filtered message is neither handled
// nor checked by the exit rules. A message that ends the show is still handled first; loop does
// the closing.
void WaylandSaverLibrary::route(const SaverMessage& message)
{
    if (m_done || m_window == nullptr || m_window->filterMessage(message)) {
        return;
    }
    m_window->handleMessage(message);
    if (m_exitRules.closes(message)) {
        m_closeAsked = true;
    }
}

// Runs at most once, guarded by m_closing.
void WaylandSaverLibrary::closeWindow()
{
    if (m_closing || m_window == nullptr) {
        return;
    }
    m_closing = true;
    SaverStats::get().closeDecided();
    // What the user sees goes first: the toplevels leave the screen before the
    // show is taken down (its sound, pictures and GL device take tens of
    // milliseconds more). The surfaces stay until the camera's EGL surface on
    // one of them is gone.
    hideSurfaces();
    // Flushed so the unmapping reaches the compositor now rather than at a later dispatch.
    WaylandLibrary::get().displayFlush(m_display);
    SaverStats::get().windowGone();
    m_window->handleMessage(SaverMessage{SaverMessage::Close});
    m_window->handleMessage(SaverMessage{SaverMessage::Destroy});
    SaverStats::get().showFreed();
    destroySurfaces();
    WaylandLibrary::get().displayFlush(m_display);
    m_done = true;
}

// Destroying a toplevel unmaps it; its surface, without a role, shows nothing
// whatever is still committed to it.
void WaylandSaverLibrary::hideSurfaces()
{
    // The toplevel goes before its xdg_surface, as xdg-shell requires; the nulls make a second
    // call skip the surface.
    for (const auto& surface : m_surfaces) {
        if (surface->toplevel != nullptr) {
            xdg_toplevel_destroy(surface->toplevel);
            xdg_surface_destroy(surface->xdgSurface);
            surface->toplevel = nullptr;
            surface->xdgSurface = nullptr;
        }
    }
}

// Called from closeWindow and again from the destructor; after the first, m_surfaces is empty and
// m_eglWindow null, so the second does nothing.
void WaylandSaverLibrary::destroySurfaces()
{
    // The camera's EGL surface is gone (Destroy released it) before its window.
    if (m_eglWindow != nullptr) {
        WaylandLibrary::get().eglWindowDestroy(m_eglWindow);
        m_eglWindow = nullptr;
    }
    hideSurfaces();
    for (const auto& surface : m_surfaces) {
        wl_surface_destroy(surface->surface);
        if (surface->black != nullptr) {
            wl_buffer_destroy(surface->black);
        }
    }
    m_surfaces.clear();
    m_showSurface = nullptr;
}

// Reads and handles what the compositor sent, waiting up to timeoutMs for it
// (or for an end signal); false when the connection is lost.
bool WaylandSaverLibrary::dispatch(int timeoutMs)
{
    // Follows libwayland's read rule: prepare_read fails while events wait in the queue, so those
    // are handled until it succeeds, and read_events or cancel_read must then follow.
    const WaylandLibrary& library = WaylandLibrary::get();
    while (library.displayPrepareRead(m_display) != 0) {
        if (library.displayDispatchPending(m_display) < 0) {
            return false;
        }
    }
    library.displayFlush(m_display);
    // revents start at 0, so after a timeout or a failed poll the hangup test below sees nothing.
    pollfd watched[2] = {{library.displayGetFd(m_display), POLLIN, 0}, {EndSignals::fd(), POLLIN, 0}};
    // With no end-signal fd only the display is watched. An end signal alone wakes the poll into
    // the cancel branch; loop then sees it through EndSignals::take.
    if (::poll(watched, EndSignals::fd() >= 0 ? 2 : 1, timeoutMs) > 0 && (watched[0].revents & POLLIN) != 0) {
        if (library.displayReadEvents(m_display) < 0) {
            return false;
        }
    } else {
        library.displayCancelRead(m_display);
        if ((watched[0].revents & (POLLHUP | POLLERR)) != 0) {
            return false;
        }
    }
    return library.displayDispatchPending(m_display) >= 0;
}

// Each pass either sends a due Timer or waits for events until the next tick, and ends on a close
// request, an end signal or a lost connection.
void WaylandSaverLibrary::loop()
{
    while (!m_done) {
        if (m_closeAsked || EndSignals::take() || m_window->takeCloseRequest()) {
            return;
        }
        const int period = m_window->getTimerPeriod();
        const auto now = std::chrono::steady_clock::now();
        // A period of 0 or less means no timer: the wait below is then unbounded (-1) and only
        // events wake the loop.
        if (period > 0 && now >= m_nextTick) {
            route(SaverMessage{SaverMessage::Timer});
            // Measured from after the Timer was handled, so a 40 ms frame with a 33 ms period puts
            // the next tick 33 ms after it ends, with no catch-up burst.
            m_nextTick = std::chrono::steady_clock::now() + std::chrono::milliseconds(period);
            // A zero wait handles what already came, so input and configures are not starved while
            // ticks keep falling due.
            if (!dispatch(0)) {
                std::fputs("Somnara: the connection to the compositor was lost\n", stderr);
                return;
            }
            continue;
        }
        int timeout = -1;
        if (period > 0) {
            // Rounded up so the wait does not end just before the tick: 12.4 ms left gives 13.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(m_nextTick - now).count();
            timeout = static_cast<int>(std::max<long long>(0, wait));
        }
        if (!dispatch(timeout)) {
            std::fputs("Somnara: the connection to the compositor was lost\n", stderr);
            return;
        }
    }
}

} // namespace corvala::saver
