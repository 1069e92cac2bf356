#pragma once
// The OpenGL ES 3 entry points. On the desktop through libepoxy, which finds
// the driver at run time, so a machine without one still runs the game; in
// the browser straight from emscripten's WebGL 2 (its GLES3 headers).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
#else
#include <epoxy/gl.h>
#endif
