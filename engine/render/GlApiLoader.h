#pragma once

// What the platform's own loader of the GL entry points offers the shared
// loadGlApi (GlApiOnce.cpp): EGL through dlopen on Linux (GlApi.cpp), WGL on
// Windows (wgl/WglApi.cpp).

#include <string>

namespace corvala::render {

// Fills every entry point GlApi.h lists; false, with why in error, when one is missing.
bool loadPlatformGlApi(std::string& error);

template <typename Pointer> bool resolve(Pointer& slot, void* symbol)
{
    slot = reinterpret_cast<Pointer>(symbol);
    return symbol != nullptr;
}

} // namespace corvala::render
