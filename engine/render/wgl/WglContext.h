#pragma once

#include <windows.h>

namespace corvala::render::wgl {

// The pieces every GL context on Windows is made of.

// A hidden window of the engine's own class (its device context is its own, as
// GL needs): the surface of the probe context and of offscreen devices.
HWND createHiddenWindow();

// Gives a window's device context a double-buffered 32-bit RGBA pixel format
// that GL can draw into (a window's pixel format can be set only once: a context
// whose format is already set keeps it).
bool setPixelFormat(HDC dc);

// A context on the device context, current on return: an OpenGL ES 2 profile
// where the driver offers one (WGL_EXT_create_context_es2_profile), so the
// camera's GLSL ES shaders compile unchanged; otherwise the driver's own
// context. Null when none can be made.
HGLRC createContext(HDC dc);

} // namespace corvala::render::wgl
