// What the files of the OpenGL 1.1 layer share: the state the game's calls
// build up, the frame's vertices, and the steps one file takes for another.
//
// Vertices are transformed to drawing-buffer pixels as they come and
// gathered, for the whole frame, in one buffer that grows as needed; glFlush
// (and anything that must see the picture so far: clear, viewport, texture
// uploads) draws it, one call per run of vertices with the same texture.
//
// A call with an argument the game never passes does nothing; a debug
// build (no NDEBUG) says which and aborts.
#ifndef TELLWICK_WEB_GL_LAYER_H
#define TELLWICK_WEB_GL_LAYER_H

#include <GLES2/gl2.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// OpenGL 1.1 names that GLES 2 lacks.
#define GL_QUADS 0x0007
#define GL_ALPHA_TEST 0x0BC0
#define GL_LINE_SMOOTH 0x0B20
#define GL_TEXTURE_ENV 0x2300
#define GL_TEXTURE_ENV_MODE 0x2200
#define GL_CLAMP 0x2900
#define GL_MODELVIEW_MATRIX 0x0BA6
#define GL_PROJECTION_MATRIX 0x0BA7
#define GL_MAX_VIEWPORT_DIMS_ 0x0D3A

// WebGL itself, under the names Emscripten keeps for programs that define
// the standard ones.
extern "C" {
void emscripten_glEnable(GLenum);
void emscripten_glBlendFunc(GLenum, GLenum);
void emscripten_glBindTexture(GLenum, GLuint);
void emscripten_glGenTextures(GLsizei, GLuint*);
void emscripten_glDeleteTextures(GLsizei, const GLuint*);
void emscripten_glTexImage2D(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                             const void*);
void emscripten_glTexParameteri(GLenum, GLenum, GLint);
void emscripten_glPixelStorei(GLenum, GLint);
void emscripten_glClear(GLbitfield);
void emscripten_glClearColor(GLfloat, GLfloat, GLfloat, GLfloat);
void emscripten_glViewport(GLint, GLint, GLsizei, GLsizei);
void emscripten_glGetIntegerv(GLenum, GLint*);
}

namespace gl11 {

#ifdef NDEBUG
#define REFUSE(call, value) ((void)0)
#else
#define REFUSE(call, value) ::gl11::refuse(call, value)
[[noreturn]] void refuse(const char* call, double value);
#endif

// One corner of a triangle: drawing-buffer pixels; for textures the texture
// coordinates in aux.xy; for a line its two ends in aux, the points before
// and after it in the strip in join (x of noJoin where there is none), all
// in the window's pixels, and its half width; the colour; and whether the
// alpha test applies, whether blending was off, whether it is a line (1:
// drawn alone, 2: joined) and whether smoothed.
struct Vertex {
    float x, y;
    float aux[4];
    float join[4];
    float halfWidth;
    std::uint8_t color[4];
    std::uint8_t flags[4];
};
constexpr float noJoin = -1.0e6f;

// A texture as the game named it: WebGL's own name for it now, and what
// makes it again in a new context.
struct Texture {
    bool named = false;  // given out, not deleted
    GLuint real = 0;     // 0 while the context is lost
    bool alpha = false;  // RGBA
    GLsizei width = 0;
    GLsizei height = 0;
    GLenum format = 0;  // 0: nothing uploaded
    GLint alignment = 4;
    std::vector<std::uint8_t> pixels;  // as uploaded, rows padded to alignment
    // GL_TEXTURE_MIN_FILTER, _MAG_FILTER, _WRAP_S, _WRAP_T; 0: as WebGL has it
    GLint parameters[4] = {0, 0, 0, 0};
};

struct Run {
    GLuint texture;  // the game's name; 0: untextured
    float mode;      // 0 untextured, 1 RGBA texture, 2 RGB texture
    GLint first;
    GLsizei count;
};

using Matrix = std::array<float, 16>;  // column-major, as OpenGL's
constexpr Matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct State {
    // The drawing program and its buffer (Program.cpp).
    bool built = false;  // glWebBuildProgram was called
    GLuint program = 0;
    GLuint buffer = 0;
    std::size_t bufferBytes = 0;
    float lastMode = -1.0f;
    GLuint realTexture = 0;
    unsigned drawCalls = 0;
    bool lost = false;

    std::vector<Matrix> stack{identity};
    GLint viewport[4] = {0, 0, 0, 0};
    bool viewportKnown = false;
    bool viewportSent = false;
    std::uint8_t color[4] = {255, 255, 255, 255};  // as each vertex carries it
    float texCoord[2] = {0, 0};
    bool blend = false;
    bool alphaTest = false;
    bool texturing = false;
    bool lineSmooth = false;
    float lineWidth = 1.0f;
    float lineScale = 1.0f;
    GLuint texture = 0;
    std::vector<Texture> textures{Texture()};  // by the game's name; 0 is none
    GLint unpackAlignment = 4;
    float clearColor[4] = {0, 0, 0, 0};

    GLenum primitive = 0;
    bool inPrimitive = false;
    std::vector<Vertex> points;  // of the primitive being given
    std::vector<Vertex> frame;
    std::vector<Run> runs;
};

State& gl();

// The viewport WebGL started with until the game sets one.
const GLint* viewport(State& s);

// Program.cpp: draws what the frame gathered so far; appends vertices to it
// as one run of the current texture state.
void flush();
void append(State& s, const Vertex* vertices, std::size_t count);

// Textures.cpp: binds the texture the game names (0: none) in WebGL; makes
// every texture again in a new context.
void bindReal(State& s, GLuint texture);
void remakeTextures(State& s);

// Lines.cpp: the strip given since glBegin as quads with smoothed edges.
void endLineStrip(State& s);

}  // namespace gl11

#endif
