// WebGL has no GL_CLAMP, and refuses it with a console warning per call.
// The nearest wrap it has is GL_CLAMP_TO_EDGE.

#include <GL/gl.h>

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

// Emscripten's own entry point, under the name it keeps for programs that
// define the standard one themselves.
extern "C" void emscripten_glTexParameteri(GLenum target, GLenum name, GLint value);

extern "C" void glTexParameteri(GLenum target, GLenum name, GLint value) {
    if ((name == GL_TEXTURE_WRAP_S || name == GL_TEXTURE_WRAP_T) && value == GL_CLAMP) {
        value = GL_CLAMP_TO_EDGE;
    }
    emscripten_glTexParameteri(target, name, value);
}
