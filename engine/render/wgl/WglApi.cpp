#include "engine/render/GlApi.h"
#include "engine/render/GlApiLoader.h"

#include <windows.h>

#include <cstdint>

// The GL entry points on Windows: opengl32.dll exports GL 1.1 itself; every
// later function comes from the driver through wglGetProcAddress, which answers
// only while a context is current. The same names as on Linux are filled, so
// the camera's code is the same on both.

#define CORVALA_GL_DEFINE(name, type) type name = nullptr;
CORVALA_GL_CORE(CORVALA_GL_DEFINE)
#undef CORVALA_GL_DEFINE

namespace corvala::render {

namespace {

void* lookup(HMODULE openGl, const char* name)
{
    PROC found = wglGetProcAddress(name);
    // Some drivers answer a small number instead of null for what they lack.
    const auto value = reinterpret_cast<std::intptr_t>(found);
    if (value >= -1 && value <= 3) {
        found = GetProcAddress(openGl, name);
    }
    return reinterpret_cast<void*>(found);
}

} // namespace

// Needs a current context (the render engine's probe context): WGL answers for it.
bool loadPlatformGlApi(std::string& error)
{
    HMODULE openGl = GetModuleHandleW(L"opengl32.dll");
    if (openGl == nullptr || wglGetCurrentContext() == nullptr) {
        error = "no OpenGL context could be made";
        return false;
    }
    std::string missing;
#define CORVALA_GL_RESOLVE(name, type)                                                                                 \
    if (!resolve(name, lookup(openGl, #name))) {                                                                       \
        missing += (missing.empty() ? "" : ", ") + std::string(#name);                                                 \
    }
    CORVALA_GL_CORE(CORVALA_GL_RESOLVE)
#undef CORVALA_GL_RESOLVE
    if (!missing.empty()) {
        error = "the system's OpenGL lacks " + missing;
        return false;
    }
    return true;
}

} // namespace corvala::render
