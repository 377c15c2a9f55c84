/*
 * Loads libwayland-client and libwayland-egl at run time into one process-wide table of function
 * pointers. load and loadEglWindows each try only once, keeping their result in a function-local
 * static, and both fill the same s_library that get hands out, so the glue in WaylandProtocols.h
 * and the player call through one set of pointers. load must have succeeded before get is used.
 */
#include "saver/wayland/WaylandLibrary.h"

#include <dlfcn.h>

namespace corvala::saver {

namespace {

// Every pointer starts null through its member initialiser and stays so until its library is
// loaded.
WaylandLibrary s_library;

// Casts the dlsym result to the wanted pointer type; false when the symbol is absent.
template <typename Function> bool resolve(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

// Stops at the first call the library lacks; pointers resolved before it stay set, but load then
// reports failure.
bool loadInto(WaylandLibrary& library)
{
    // Kept loaded for the life of the process: the glue's calls go through it.
    void* handle = ::dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return false;
    }
    return resolve(handle, "wl_display_connect", library.displayConnect) &&
           resolve(handle, "wl_display_disconnect", library.displayDisconnect) &&
           resolve(handle, "wl_display_get_fd", library.displayGetFd) &&
           resolve(handle, "wl_display_roundtrip", library.displayRoundtrip) &&
           resolve(handle, "wl_display_dispatch_pending", library.displayDispatchPending) &&
           resolve(handle, "wl_display_prepare_read", library.displayPrepareRead) &&
           resolve(handle, "wl_display_read_events", library.displayReadEvents) &&
           resolve(handle, "wl_display_cancel_read", library.displayCancelRead) &&
           resolve(handle, "wl_display_flush", library.displayFlush) &&
           resolve(handle, "wl_proxy_marshal_flags", library.proxyMarshalFlags) &&
           resolve(handle, "wl_proxy_add_listener", library.proxyAddListener) &&
           resolve(handle, "wl_proxy_destroy", library.proxyDestroy) &&
           resolve(handle, "wl_proxy_get_version", library.proxyGetVersion) &&
           resolve(handle, "wl_proxy_set_user_data", library.proxySetUserData) &&
           resolve(handle, "wl_proxy_get_user_data", library.proxyGetUserData);
}

} // namespace

const WaylandLibrary* WaylandLibrary::load()
{
    // Initialised once, even across threads, so a later load neither reopens the library nor
    // retries after a failure.
    static const bool loaded = loadInto(s_library);
    return loaded ? &s_library : nullptr;
}

bool WaylandLibrary::loadEglWindows()
{
    // Also runs only once, and its handle is never closed either, so the EGL window pointers stay
    // good for the life of the process.
    static const bool loaded = [] {
        void* handle = ::dlopen("libwayland-egl.so.1", RTLD_NOW | RTLD_LOCAL);
        // The && chain skips every lookup when dlopen failed.
        return handle != nullptr && resolve(handle, "wl_egl_window_create", s_library.eglWindowCreate) &&
               resolve(handle, "wl_egl_window_resize", s_library.eglWindowResize) &&
               resolve(handle, "wl_egl_window_destroy", s_library.eglWindowDestroy);
    }();
    return loaded;
}

const WaylandLibrary& WaylandLibrary::get()
{
    // Returns the table whether or not load succeeded; before that its pointers are null.
    return s_library;
}

} // namespace corvala::saver
