#pragma once

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace corvala::testing {

// Keeps the GL drivers loaded now in the process until it exits.
//
// Terminating the last EGL display unloads Mesa's driver; what the driver still
// held at that point can then no longer be told apart from a leak of the test's
// own, since the leak checker cannot name an unloaded library (and so cannot
// apply the driver's suppression). A test that starts and stops the render
// engine calls this once the engine runs.
inline void pinLoadedGlDrivers()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* name = info->dlpi_name;
            if (name != nullptr && std::strstr(name, "/dri/") != nullptr && std::strstr(name, "_dri.so") != nullptr) {
                // RTLD_NOLOAD: no new load, only the flag on the one already there.
                dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

} // namespace corvala::testing
