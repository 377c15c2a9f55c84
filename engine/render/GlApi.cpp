/*
 * Defines the entry-point pointers and fills them on Linux: libEGL is opened with dlopen,
 * eglGetProcAddress and the core EGL list come from dlsym, and the rest come through
 * eglGetProcAddress, with libGLESv2 or libGL as a fallback for GL names. Every missing required
 * name is collected, so the error names them all at once.
 */
#include "engine/render/GlApi.h"
#include "engine/render/GlApiLoader.h"

#include <dlfcn.h>

// The plain name expands through GlApi.h's renames, so each definition is the corvala_ pointer the
// header declares extern.
#define CORVALA_GL_DEFINE(name, type) type name = nullptr;
CORVALA_EGL_CORE(CORVALA_GL_DEFINE)
CORVALA_EGL_EXTENSIONS(CORVALA_GL_DEFINE)
CORVALA_GL_CORE(CORVALA_GL_DEFINE)
CORVALA_GL_DEFINE(eglGetProcAddress, PFNEGLGETPROCADDRESSPROC)
#undef CORVALA_GL_DEFINE

namespace corvala::render {

namespace {

// Libraries are never closed: drivers keep threads and state that outlive any
// one context.
void* openFirst(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
            return handle;
        }
    }
    return nullptr;
}

} // namespace

bool loadPlatformGlApi(std::string& error)
{
    void* egl = openFirst({"libEGL.so.1", "libEGL.so"});
    if (egl == nullptr) {
        const char* why = dlerror();
        error = std::string("libEGL.so.1 cannot be loaded") + (why != nullptr ? std::string(": ") + why : "");
        return false;
    }
    if (!resolve(eglGetProcAddress, dlsym(egl, "eglGetProcAddress"))) {
        error = "libEGL.so.1 has no eglGetProcAddress";
        return false;
    }
    const auto lookup = [](const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); };
    std::string missing;
    // Appends each unresolved name, comma-separated, instead of stopping at the first, so one
    // failed load reports every gap.
    const auto need = [&missing](bool found, const char* name) {
        if (!found) {
            missing += (missing.empty() ? "" : ", ") + std::string(name);
        }
    };
#define CORVALA_GL_EGL_CORE(name, type) need(resolve(name, dlsym(egl, #name)), #name);
    CORVALA_EGL_CORE(CORVALA_GL_EGL_CORE)
#undef CORVALA_GL_EGL_CORE
#define CORVALA_GL_EGL_EXTENSION(name, type) resolve(name, lookup(#name));
    CORVALA_EGL_EXTENSIONS(CORVALA_GL_EGL_EXTENSION)
#undef CORVALA_GL_EGL_EXTENSION
    // Every current EGL hands out core GL functions too (EGL 1.5 and
    // EGL_KHR_get_all_proc_addresses); an older one leaves them to the GLES or
    // GL library, looked up only then.
    void* glLibrary = nullptr;
    const auto glLookup = [&](const char* name) {
        if (void* found = lookup(name)) {
            return found;
        }
        // Opened only when eglGetProcAddress lacks a name; a failed open is tried again on the
        // next such name, and each name still unresolved is reported missing.
        if (glLibrary == nullptr) {
            glLibrary = openFirst({"libGLESv2.so.2", "libGL.so.1"});
        }
        return glLibrary != nullptr ? dlsym(glLibrary, name) : nullptr;
    };
#define CORVALA_GL_GL_CORE(name, type) need(resolve(name, glLookup(#name)), #name);
    CORVALA_GL_CORE(CORVALA_GL_GL_CORE)
#undef CORVALA_GL_GL_CORE
    if (!missing.empty()) {
        error = "the system's EGL lacks " + missing;
        return false;
    }
    return true;
}

} // namespace corvala::render
