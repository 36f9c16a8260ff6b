#pragma once
// The OpenGL ES 3.0 entry points: libepoxy on the desktop, the browser's
// WebGL 2 through Emscripten's GLES3 headers. Nothing calls epoxy_* itself.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
