#pragma once

// The Wayland protocols the player speaks, as wayland-scanner generated them
// into the build. Their inline request functions call libwayland-client by
// name; here those names lead to the loaded library instead (WaylandLibrary),
// which is what keeps the library out of the program's load-time needs.

#include "saver/wayland/WaylandLibrary.h"

#define wl_proxy_marshal_flags (::corvala::saver::WaylandLibrary::get().proxyMarshalFlags)
#define wl_proxy_add_listener (::corvala::saver::WaylandLibrary::get().proxyAddListener)
#define wl_proxy_destroy (::corvala::saver::WaylandLibrary::get().proxyDestroy)
#define wl_proxy_get_version (::corvala::saver::WaylandLibrary::get().proxyGetVersion)
#define wl_proxy_set_user_data (::corvala::saver::WaylandLibrary::get().proxySetUserData)
#define wl_proxy_get_user_data (::corvala::saver::WaylandLibrary::get().proxyGetUserData)

#include "corvala-wayland-core-client.h"
#include "ext-idle-notify-v1-client.h"
#include "kde-idle-client.h"
#include "xdg-shell-client.h"

#undef wl_proxy_marshal_flags
#undef wl_proxy_add_listener
#undef wl_proxy_destroy
#undef wl_proxy_get_version
#undef wl_proxy_set_user_data
#undef wl_proxy_get_user_data
