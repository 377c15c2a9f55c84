/*
 * Declares one function pointer, prefixed corvala_, for each EGL and GLES 2 entry point in three
 * X-macro lists, then maps every plain name onto its pointer with a #define, so ordinary-looking
 * calls go through the pointers. GlApi.cpp expands the same lists to define and resolve the
 * pointers, so a new entry point needs a list entry and a rename here. Both core lists must
 * resolve fully or loading fails; the extension pointers may stay null, so a caller checks the
 * client extension before calling one. eglGetProcAddress stands outside the lists because the
 * loader fetches it first and looks up the others through it.
 */
#pragma once

// The EGL and GLES 2 entry points the engine calls, looked up at run time.
//
// Programs that link libEGL or libGLESv2 at build time refuse to start on a
// machine whose GL driver is packaged differently, and the player must start
// wherever it is copied. So no GL library is a load-time need: the Khronos
// headers are used for their types only, each entry point the engine calls is a
// function pointer of the same name (the macros below rename the calls), and
// loadGlApi fills them from the system's libEGL.so.1 once, before the first EGL
// call. Code that calls a GL function this list lacks does not link, which is
// what tells the list is short of one.

// Where a header included before this one declared the prototypes, they stay
// unused: the macros below send every call to the pointers.
#ifndef EGL_EGL_PROTOTYPES
#define EGL_EGL_PROTOTYPES 0
#endif
#ifndef GL_GLES_PROTOTYPES
// With 0, gl2.h declares only the PFN...PROC pointer types the lists below use and none of the gl
// prototypes, as EGL_EGL_PROTOTYPES 0 does for egl.h.
#define GL_GLES_PROTOTYPES 0
#endif

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <string>

// Core EGL 1.4 entry points: exported by every libEGL.so.1.
#define CORVALA_EGL_CORE(X)                                                                                            \
    X(eglBindAPI, PFNEGLBINDAPIPROC)                                                                                   \
    X(eglChooseConfig, PFNEGLCHOOSECONFIGPROC)                                                                         \
    X(eglCreateContext, PFNEGLCREATECONTEXTPROC)                                                                       \
    X(eglCreatePbufferSurface, PFNEGLCREATEPBUFFERSURFACEPROC)                                                         \
    X(eglCreateWindowSurface, PFNEGLCREATEWINDOWSURFACEPROC)                                                           \
    X(eglDestroyContext, PFNEGLDESTROYCONTEXTPROC)                                                                     \
    X(eglDestroySurface, PFNEGLDESTROYSURFACEPROC)                                                                     \
    X(eglGetConfigAttrib, PFNEGLGETCONFIGATTRIBPROC)                                                                   \
    X(eglGetCurrentContext, PFNEGLGETCURRENTCONTEXTPROC)                                                               \
    X(eglGetDisplay, PFNEGLGETDISPLAYPROC)                                                                             \
    X(eglGetError, PFNEGLGETERRORPROC)                                                                                 \
    X(eglInitialize, PFNEGLINITIALIZEPROC)                                                                             \
    X(eglMakeCurrent, PFNEGLMAKECURRENTPROC)                                                                           \
    X(eglQueryString, PFNEGLQUERYSTRINGPROC)                                                                           \
    X(eglQuerySurface, PFNEGLQUERYSURFACEPROC)                                                                         \
    X(eglSurfaceAttrib, PFNEGLSURFACEATTRIBPROC)                                                                       \
    X(eglSwapBuffers, PFNEGLSWAPBUFFERSPROC)                                                                           \
    X(eglSwapInterval, PFNEGLSWAPINTERVALPROC)                                                                         \
    X(eglTerminate, PFNEGLTERMINATEPROC)

// Looked up where the display's client extensions name them; may stay null.
#define CORVALA_EGL_EXTENSIONS(X)                                                                                      \
    X(eglGetPlatformDisplayEXT, PFNEGLGETPLATFORMDISPLAYEXTPROC)                                                       \
    X(eglCreatePlatformWindowSurfaceEXT, PFNEGLCREATEPLATFORMWINDOWSURFACEEXTPROC)

// GLES 2 entry points, through eglGetProcAddress (every GLES 2 driver's).
#define CORVALA_GL_CORE(X)                                                                                             \
    X(glActiveTexture, PFNGLACTIVETEXTUREPROC)                                                                         \
    X(glAttachShader, PFNGLATTACHSHADERPROC)                                                                           \
    X(glBindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC)                                                               \
    X(glBindBuffer, PFNGLBINDBUFFERPROC)                                                                               \
    X(glBindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                                                                     \
    X(glBindTexture, PFNGLBINDTEXTUREPROC)                                                                             \
    X(glBlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC)                                                                 \
    X(glCheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)                                                       \
    X(glClear, PFNGLCLEARPROC)                                                                                         \
    X(glClearColor, PFNGLCLEARCOLORPROC)                                                                               \
    X(glCompileShader, PFNGLCOMPILESHADERPROC)                                                                         \
    X(glCreateProgram, PFNGLCREATEPROGRAMPROC)                                                                         \
    X(glCreateShader, PFNGLCREATESHADERPROC)                                                                           \
    X(glDeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)                                                               \
    X(glDeleteProgram, PFNGLDELETEPROGRAMPROC)                                                                         \
    X(glDeleteShader, PFNGLDELETESHADERPROC)                                                                           \
    X(glDeleteTextures, PFNGLDELETETEXTURESPROC)                                                                       \
    X(glDisable, PFNGLDISABLEPROC)                                                                                     \
    X(glDrawArrays, PFNGLDRAWARRAYSPROC)                                                                               \
    X(glEnable, PFNGLENABLEPROC)                                                                                       \
    X(glEnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC)                                                     \
    X(glFinish, PFNGLFINISHPROC)                                                                                       \
    X(glFramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC)                                                           \
    X(glGenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                                                                     \
    X(glGenTextures, PFNGLGENTEXTURESPROC)                                                                             \
    X(glGenerateMipmap, PFNGLGENERATEMIPMAPPROC)                                                                       \
    X(glGetError, PFNGLGETERRORPROC)                                                                                   \
    X(glGetIntegerv, PFNGLGETINTEGERVPROC)                                                                             \
    X(glGetProgramiv, PFNGLGETPROGRAMIVPROC)                                                                           \
    X(glGetShaderiv, PFNGLGETSHADERIVPROC)                                                                             \
    X(glGetString, PFNGLGETSTRINGPROC)                                                                                 \
    X(glGetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)                                                               \
    X(glLinkProgram, PFNGLLINKPROGRAMPROC)                                                                             \
    X(glPixelStorei, PFNGLPIXELSTOREIPROC)                                                                             \
    X(glReadPixels, PFNGLREADPIXELSPROC)                                                                               \
    X(glScissor, PFNGLSCISSORPROC)                                                                                     \
    X(glShaderSource, PFNGLSHADERSOURCEPROC)                                                                           \
    X(glTexImage2D, PFNGLTEXIMAGE2DPROC)                                                                               \
    X(glTexParameteri, PFNGLTEXPARAMETERIPROC)                                                                         \
    X(glUniform1i, PFNGLUNIFORM1IPROC)                                                                                 \
    X(glUniform2f, PFNGLUNIFORM2FPROC)                                                                                 \
    X(glUseProgram, PFNGLUSEPROGRAMPROC)                                                                               \
    X(glVertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)                                                             \
    X(glViewport, PFNGLVIEWPORTPROC)

// Token pasting keeps name from being macro-expanded first, so an entry such as glClear becomes
// extern PFNGLCLEARPROC corvala_glClear; with the prefix applied exactly once.
#define CORVALA_GL_DECLARE(name, type) extern type corvala_##name;
// GlApi.cpp defines these pointers using the plain names after including this header, and the
// renames turn each into the same corvala_ symbol declared here, so declaration and definition
// meet; eglGetProcAddress is declared on its own because no list holds it.
CORVALA_EGL_CORE(CORVALA_GL_DECLARE)
CORVALA_EGL_EXTENSIONS(CORVALA_GL_DECLARE)
CORVALA_GL_CORE(CORVALA_GL_DECLARE)
CORVALA_GL_DECLARE(eglGetProcAddress, PFNEGLGETPROCADDRESSPROC)
#undef CORVALA_GL_DECLARE

// clang-format off
#define eglBindAPI corvala_eglBindAPI
#define eglChooseConfig corvala_eglChooseConfig
#define eglCreateContext corvala_eglCreateContext
#define eglCreatePbufferSurface corvala_eglCreatePbufferSurface
#define eglCreateWindowSurface corvala_eglCreateWindowSurface
#define eglDestroyContext corvala_eglDestroyContext
#define eglDestroySurface corvala_eglDestroySurface
#define eglGetConfigAttrib corvala_eglGetConfigAttrib
#define eglGetCurrentContext corvala_eglGetCurrentContext
#define eglGetDisplay corvala_eglGetDisplay
#define eglGetError corvala_eglGetError
#define eglInitialize corvala_eglInitialize
#define eglMakeCurrent corvala_eglMakeCurrent
#define eglQueryString corvala_eglQueryString
#define eglQuerySurface corvala_eglQuerySurface
#define eglSurfaceAttrib corvala_eglSurfaceAttrib
#define eglSwapBuffers corvala_eglSwapBuffers
#define eglSwapInterval corvala_eglSwapInterval
#define eglTerminate corvala_eglTerminate
#define eglGetPlatformDisplayEXT corvala_eglGetPlatformDisplayEXT
#define eglCreatePlatformWindowSurfaceEXT corvala_eglCreatePlatformWindowSurfaceEXT
#define eglGetProcAddress corvala_eglGetProcAddress
#define glActiveTexture corvala_glActiveTexture
#define glAttachShader corvala_glAttachShader
#define glBindAttribLocation corvala_glBindAttribLocation
#define glBindBuffer corvala_glBindBuffer
#define glBindFramebuffer corvala_glBindFramebuffer
#define glBindTexture corvala_glBindTexture
#define glBlendFuncSeparate corvala_glBlendFuncSeparate
#define glCheckFramebufferStatus corvala_glCheckFramebufferStatus
#define glClear corvala_glClear
#define glClearColor corvala_glClearColor
#define glCompileShader corvala_glCompileShader
#define glCreateProgram corvala_glCreateProgram
#define glCreateShader corvala_glCreateShader
#define glDeleteFramebuffers corvala_glDeleteFramebuffers
#define glDeleteProgram corvala_glDeleteProgram
#define glDeleteShader corvala_glDeleteShader
#define glDeleteTextures corvala_glDeleteTextures
#define glDisable corvala_glDisable
#define glDrawArrays corvala_glDrawArrays
#define glEnable corvala_glEnable
#define glEnableVertexAttribArray corvala_glEnableVertexAttribArray
#define glFinish corvala_glFinish
#define glFramebufferTexture2D corvala_glFramebufferTexture2D
#define glGenFramebuffers corvala_glGenFramebuffers
#define glGenTextures corvala_glGenTextures
#define glGenerateMipmap corvala_glGenerateMipmap
#define glGetError corvala_glGetError
#define glGetIntegerv corvala_glGetIntegerv
#define glGetProgramiv corvala_glGetProgramiv
#define glGetShaderiv corvala_glGetShaderiv
#define glGetString corvala_glGetString
#define glGetUniformLocation corvala_glGetUniformLocation
#define glLinkProgram corvala_glLinkProgram
#define glPixelStorei corvala_glPixelStorei
#define glReadPixels corvala_glReadPixels
#define glScissor corvala_glScissor
#define glShaderSource corvala_glShaderSource
#define glTexImage2D corvala_glTexImage2D
#define glTexParameteri corvala_glTexParameteri
#define glUniform1i corvala_glUniform1i
#define glUniform2f corvala_glUniform2f
#define glUseProgram corvala_glUseProgram
#define glVertexAttribPointer corvala_glVertexAttribPointer
#define glViewport corvala_glViewport
// clang-format on

namespace corvala::render {

// Fills every entry point once; later calls return the first answer at once.
// False when libEGL.so.1 cannot be loaded or a core entry point is missing
// (glApiError then says which); no EGL or GL call may be made then.
bool loadGlApi();
// Returns a reference to one process-wide string; it is empty before the first loadGlApi, and the
// dlopen loader writes it only on failure, so it stays empty after a successful load.
const std::string& glApiError();

// The context's GLES version times ten (20, 30, 32), and whether it names an
// extension; the context must be current.
int glVersionTimesTen();
// Walks every occurrence of name in GL_EXTENSIONS, restarting one byte past each hit, and accepts
// one bounded by the list's start or a space before and by a space or the end after: looking for
// GL_X_a in "GL_X_ab GL_X_a", the first hit fails at 'b' and the second succeeds. False when
// glGetString returns null.
bool hasGlExtension(const char* name);

} // namespace corvala::render
