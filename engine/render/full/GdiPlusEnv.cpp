#include "engine/render/full/GdiPlusEnv.h"

#include <vips/vips.h>

#include <atomic>
#include <mutex>

namespace corvala::render {

namespace {
std::mutex g_lock;
std::atomic<bool> g_initialized{false};
bool g_shutDown = false;
} // namespace

int GdiPlusEnv::init()
{
    std::lock_guard guard(g_lock);
    if (g_initialized) {
        return 0;
    }
    if (g_shutDown || VIPS_INIT("corvala") != 0) {
        return 1;
    }
    // Pictures are loaded once each; an operation cache would only hold on to
    // decoded pixels and let memory grow with the size of the show.
    vips_cache_set_max(0);
    g_initialized = true;
    return 0;
}

void GdiPlusEnv::uninit()
{
    std::lock_guard guard(g_lock);
    if (g_initialized) {
        g_initialized = false;
        g_shutDown = true;
        vips_shutdown();
    }
}

bool GdiPlusEnv::isInitialized()
{
    return g_initialized;
}

} // namespace corvala::render
