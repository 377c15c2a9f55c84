#pragma once

#include <wayland-client-core.h>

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

    // Loads the library once; null when it is missing or lacks a call.
    static const WaylandLibrary* load();
    // The loaded library; only after load() gave it.
    static const WaylandLibrary& get();
};

} // namespace corvala::saver
