#include "engine/render/GlApi.h"
#include "engine/render/GlApiLoader.h"

#include <mutex>

// The entry points are loaded once per process, whichever platform loads them.

namespace corvala::render {

namespace {

std::string& loadError()
{
    static std::string error;
    return error;
}

} // namespace

bool loadGlApi()
{
    static std::once_flag once;
    static bool loaded = false;
    std::call_once(once, [] { loaded = loadPlatformGlApi(loadError()); });
    return loaded;
}

const std::string& glApiError()
{
    return loadError();
}

} // namespace corvala::render
