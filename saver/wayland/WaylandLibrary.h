#pragma once

#include <wayland-client-core.h>
#include <wayland-egl-core.h>

namespace corvala::saver {

// libwayland-client, loaded when the player first talks to a compositor, so that
// the player's program needs no Wayland library on an X11-only machine. The
// protocol glue is generated into the program (WaylandProtocols.h); these are
// the library's calls that glue and the player make.
struct WaylandLibrary {
    decltype(&::wl_display_connect) displayConnect = nullptr;
    decltype(&::wl_display_disconnect) displayDisconnect = nullptr;
    decltype(&::wl_display_get_fd) displayGetFd = nullptr;
    decltype(&::wl_display_roundtrip) displayRoundtrip = nullptr;
    decltype(&::wl_display_dispatch_pending) displayDispatchPending = nullptr;
    decltype(&::wl_display_prepare_read) displayPrepareRead = nullptr;
    decltype(&::wl_display_read_events) displayReadEvents = nullptr;
    decltype(&::wl_display_cancel_read) displayCancelRead = nullptr;
    decltype(&::wl_display_flush) displayFlush = nullptr;
    decltype(&::wl_proxy_marshal_flags) proxyMarshalFlags = nullptr;
    decltype(&::wl_proxy_add_listener) proxyAddListener = nullptr;
    decltype(&::wl_proxy_destroy) proxyDestroy = nullptr;
    decltype(&::wl_proxy_get_version) proxyGetVersion = nullptr;
    decltype(&::wl_proxy_set_user_data) proxySetUserData = nullptr;
    decltype(&::wl_proxy_get_user_data) proxyGetUserData = nullptr;

    // From libwayland-egl, which only a show drawn on a Wayland surface needs:
    // loaded by loadEglWindows, null until then.
    decltype(&::wl_egl_window_create) eglWindowCreate = nullptr;
    decltype(&::wl_egl_window_resize) eglWindowResize = nullptr;
    decltype(&::wl_egl_window_destroy) eglWindowDestroy = nullptr;

    // Loads the library once; null when it is missing or lacks a call.
    static const WaylandLibrary* load();
    // After load: loads libwayland-egl once; false when it is missing or lacks a call.
    static bool loadEglWindows();
    // The loaded library; only after load() gave it.
    static const WaylandLibrary& get();
};

} // namespace corvala::saver
