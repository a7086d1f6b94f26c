#pragma once
// The OpenGL ES 3 declarations the renderer draws with: libepoxy's loader on the desktop, the
// browser's WebGL 2 (through the WebAssembly toolchain's own GLES 3 headers) in the web build.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#ifdef __EMSCRIPTEN__
// The desktop-GL branches of the renderer never run in the browser but must still compile.
inline void glClearDepth(double depth) { glClearDepthf(static_cast<float>(depth)); }
#endif
