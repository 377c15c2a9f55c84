/*
 * Builds what a GL context on Windows needs: a 1x1 hidden popup window of a class registered once,
 * a pixel format on a device context, and a context that is current on return. setPixelFormat must
 * succeed before createContext is called on the same device context. createContext first makes a
 * legacy context current, because wglGetProcAddress answers only then. It switches to an ES 2
 * profile only when the driver lists the extension and the new context can be made current.
 */
#include "engine/render/wgl/WglContext.h"

// wglext.h names the GL types gl.h declares.
#include <GL/gl.h>
#include <GL/wglext.h>

#include <cstring>

namespace corvala::render::wgl {

namespace {

constexpr wchar_t hiddenClassName[] = L"CorvalaGlSurface";

// The driver's functions come back as a generic pointer of another type.
template <typename Function> Function wglFunction(const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(wglGetProcAddress(name)));
}

bool hasWglExtension(HDC dc, const char* name)
{
    auto getExtensions = wglFunction<PFNWGLGETEXTENSIONSSTRINGARBPROC>("wglGetExtensionsStringARB");
    const char* list = getExtensions != nullptr ? getExtensions(dc) : nullptr;
    if (list == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
        // A hit counts only as a whole word of the space-separated list, so for WGL_EXT_foo in
        // "WGL_EXT_foobar WGL_EXT_foo" the first hit is skipped and the second accepted.
        if ((at == list || at[-1] == ' ') && (at[length] == '\0' || at[length] == ' ')) {
            return true;
        }
    }
    return false;
}

} // namespace

HWND createHiddenWindow()
{
    // The class is registered on the first call only; if that fails, the stored 0 makes every
    // later call return null.
    static const ATOM registered = [] {
        WNDCLASSW windowClass{};
        windowClass.style = CS_OWNDC;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = hiddenClassName;
        return RegisterClassW(&windowClass);
    }();
    if (registered == 0) {
        return nullptr;
    }
    return CreateWindowExW(0, hiddenClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

bool setPixelFormat(HDC dc)
{
    if (GetPixelFormat(dc) != 0) {
        return true;
    }
    PIXELFORMATDESCRIPTOR wanted{};
    wanted.nSize = sizeof(wanted);
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = 32;
    wanted.cAlphaBits = 8;
    wanted.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(dc, &wanted);
    if (format == 0) {
        return false;
    }
    PIXELFORMATDESCRIPTOR chosen{};
    // SetPixelFormat is given the chosen format's full description, not the wanted one.
    DescribePixelFormat(dc, format, sizeof(chosen), &chosen);
    return SetPixelFormat(dc, format, &chosen) != FALSE;
}

HGLRC createContext(HDC dc)
{
    HGLRC legacy = wglCreateContext(dc);
    if (legacy == nullptr || wglMakeCurrent(dc, legacy) == FALSE) {
        if (legacy != nullptr) {
            wglDeleteContext(legacy);
        }
        return nullptr;
    }
    // The extension's entry points exist only while a context is current.
    auto createWithAttributes = wglFunction<PFNWGLCREATECONTEXTATTRIBSARBPROC>("wglCreateContextAttribsARB");
    if (createWithAttributes == nullptr || !hasWglExtension(dc, "WGL_EXT_create_context_es2_profile")) {
        return legacy;
    }
    const int attributes[] = {
        WGL_CONTEXT_MAJOR_VERSION_ARB,   2, WGL_CONTEXT_MINOR_VERSION_ARB, 0, WGL_CONTEXT_PROFILE_MASK_ARB,
        WGL_CONTEXT_ES2_PROFILE_BIT_EXT, 0};
    HGLRC es = createWithAttributes(dc, nullptr, attributes);
    if (es == nullptr || wglMakeCurrent(dc, es) == FALSE) {
        if (es != nullptr) {
            wglDeleteContext(es);
        }
        // The legacy context is made current again, so the caller still gets a current context.
        wglMakeCurrent(dc, legacy);
        return legacy;
    }
    // The ES context is already current; the legacy one was needed only to reach the extension's
    // entry point.
    wglDeleteContext(legacy);
    return es;
}

} // namespace corvala::render::wgl
