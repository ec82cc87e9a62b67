// The part of OpenGL 1.1 and GLU that the game calls, drawn with WebGL 1.
//
// Vertices are transformed to drawing-buffer pixels here as they come and
// gathered, for the whole frame, in one buffer that grows as needed; glFlush
// (and anything that must see the picture so far: clear, viewport, texture
// uploads) draws it, one call per run of vertices with the same texture.
// Blending stays on: what is drawn with it off carries alpha 1 to the
// blender, which then writes the colour unchanged. Lines become quads with
// a coverage falloff, so they are as wide and as soft as the desktop's.
//
// WebGL 1 is enough: the portraits' sides that are not powers of two only
// need clamping and no mipmaps, which it allows; and it is what every
// browser with WebGL gives.
//
// A call with an argument the game never passes does nothing; a debug
// build (no NDEBUG) says which and aborts.
//
// The WebGL context can be lost (a phone's page in the background, a driver
// reset) and given back empty: the layer keeps what it needs to make it all
// again (each texture's pixels and parameters, under names of its own that
// the game keeps), and draws nothing in between.

#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "web/gl/Gl11.h"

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

namespace {

#ifdef NDEBUG
#define REFUSE(call, value) ((void)0)
#else
#define REFUSE(call, value) refuse(call, value)
// Names of OpenGL's in hexadecimal, other numbers as they are.
[[noreturn]] void refuse(const char* call, double value) {
    if (value >= 256 && value == std::floor(value)) {
        std::fprintf(stderr, "tellwick: the browser's OpenGL layer does not take %s(0x%X)\n", call,
                     static_cast<unsigned>(value));
    } else {
        std::fprintf(stderr, "tellwick: the browser's OpenGL layer does not take %s(%g)\n", call,
                     value);
    }
    std::fflush(stderr);
    std::abort();
}
#endif

// One corner of a triangle: drawing-buffer pixels; for textures the texture
// coordinates in aux.xy, for everything else the distances across and along
// a line in aux.xy and where its coverage ends in aux.zw; the colour; and
// whether the alpha test applies and whether blending was off.
struct Vertex {
    float x, y;
    float aux[4];
    std::uint8_t color[4];
    std::uint8_t flags[4];
};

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
constexpr std::size_t maxStack = 32;  // OpenGL's least model-view stack

struct State {
    bool started = false;
    GLuint program = 0;
    GLuint buffer = 0;
    std::size_t bufferBytes = 0;
    float lastMode = -1.0f;
    GLuint realTexture = 0;
    unsigned drawCalls = 0;

    std::vector<Matrix> stack{identity};
    GLint viewport[4] = {0, 0, 0, 0};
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
    bool lost = false;

    GLenum primitive = 0;
    bool inPrimitive = false;
    std::vector<Vertex> points;  // of the primitive being given
    std::vector<Vertex> frame;
    std::vector<Run> runs;
};

State& gl() {
    static State state;
    return state;
}

const char* const vertexShader = R"(
attribute vec2 position;
attribute vec4 aux;
attribute vec4 color;
attribute vec2 flags;
attribute vec2 toClip;
attribute float mode;
varying vec4 vAux;
varying vec4 vColor;
varying vec2 vFlags;
varying float vMode;
void main() {
  vMode = mode;
  vAux = aux;
  vColor = color;
  vFlags = flags;
  gl_Position = vec4(position * toClip - 1.0, 0.0, 1.0);
}
)";

const char* const fragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D image;
varying vec4 vAux;
varying vec4 vColor;
varying vec2 vFlags;
varying float vMode;
void main() {
  vec4 c = vColor;
  if (vMode < 0.5) {
    float coverage = clamp(vAux.z - abs(vAux.x), 0.0, 1.0) * clamp(vAux.w - abs(vAux.y), 0.0, 1.0);
    if (coverage <= 0.0) discard;
    c.a *= coverage;
  } else {
    vec4 t = texture2D(image, vAux.xy);
    c = vec4(t.rgb, vMode < 1.5 ? t.a : c.a);
  }
  if (vFlags.x > 0.5 && c.a < 254.5 / 255.0) discard;
  if (vFlags.y > 0.5) c.a = 1.0;
  gl_FragColor = c;
}
)";

GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// A program that did not build is the end: WebGL without it draws nothing.
void checkLinked(State& s) {
    GLint linked = GL_FALSE;
    glGetProgramiv(s.program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE &&
        emscripten_is_webgl_context_lost(emscripten_webgl_get_current_context())) {
        // Lost before it could link: it is built again when the context
        // comes back.
        s.lost = true;
        return;
    }
    if (linked != GL_TRUE) {
        char log[512] = "";
        glGetProgramInfoLog(s.program, sizeof log, nullptr, log);
        std::fprintf(stderr, "tellwick: WebGL could not build the drawing program: %s\n", log);
        std::fflush(stderr);
        std::exit(1);
    }
}

// What the program takes that is the same for a whole run of vertices (the
// viewport's scale and the kind of drawing) comes as constant attributes,
// not uniforms, so that nothing asks WebGL anything back at each frame.
void setUp(State& s) {
    glUseProgram(s.program);
    glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
    }
    const GLsizei stride = sizeof(Vertex);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, aux)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(3, 2, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, flags)));
}

// The program is built and put to use at the first call, right after the
// window opens. WebGL's useProgram waits until the GPU process has done
// every command before it, to learn whether the program linked: here only
// the link is ahead of it (a few milliseconds); at the first draw the 22
// portraits' uploads were too, and that wait was the longest of the start.
void build(State& s) {
    s.program = glCreateProgram();
    glAttachShader(s.program, compile(GL_VERTEX_SHADER, vertexShader));
    glAttachShader(s.program, compile(GL_FRAGMENT_SHADER, fragmentShader));
    glBindAttribLocation(s.program, 0, "position");
    glBindAttribLocation(s.program, 1, "aux");
    glBindAttribLocation(s.program, 2, "color");
    glBindAttribLocation(s.program, 3, "flags");
    glBindAttribLocation(s.program, 4, "toClip");
    glBindAttribLocation(s.program, 5, "mode");
    glLinkProgram(s.program);
    glGenBuffers(1, &s.buffer);
    s.bufferBytes = 0;
    s.lastMode = -1.0f;
    s.realTexture = 0;
    s.viewportSent = false;
    emscripten_glEnable(GL_BLEND);
    emscripten_glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setUp(s);
    // Known by now: useProgram has waited for the link.
    checkLinked(s);
}

State& started() {
    State& s = gl();
    if (s.started) {
        return s;
    }
    s.started = true;
    build(s);
    emscripten_glGetIntegerv(GL_VIEWPORT, s.viewport);
    return s;
}

// Binds the texture the game names (0: none) in WebGL.
void bindReal(State& s, GLuint texture) {
    const GLuint real = texture < s.textures.size() ? s.textures[texture].real : 0;
    if (s.realTexture != real) {
        emscripten_glBindTexture(GL_TEXTURE_2D, real);
        s.realTexture = real;
    }
}

const GLenum textureParameters[4] = {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER,
                                     GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T};

// The texture made in WebGL as it was last given.
void remake(State& s, GLuint name) {
    Texture& t = s.textures[name];
    emscripten_glGenTextures(1, &t.real);
    bindReal(s, name);
    for (int i = 0; i < 4; ++i) {
        if (t.parameters[i] != 0) {
            emscripten_glTexParameteri(GL_TEXTURE_2D, textureParameters[i], t.parameters[i]);
        }
    }
    if (t.format != 0) {
        emscripten_glPixelStorei(GL_UNPACK_ALIGNMENT, t.alignment);
        emscripten_glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(t.format), t.width, t.height,
                                0, t.format, GL_UNSIGNED_BYTE, t.pixels.data());
        emscripten_glPixelStorei(GL_UNPACK_ALIGNMENT, s.unpackAlignment);
    }
}

// Draws what the frame gathered so far.
void flush() {
    State& s = started();
    if (s.lost) {
        s.frame.clear();
        s.runs.clear();
    }
    if (s.runs.empty()) {
        return;
    }
    const std::size_t bytes = s.frame.size() * sizeof(Vertex);
    if (bytes > s.bufferBytes) {
        s.bufferBytes = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.bufferBytes), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s.frame.data());
    if (!s.viewportSent) {
        glVertexAttrib2f(4, 2.0f / static_cast<float>(s.viewport[2] > 0 ? s.viewport[2] : 1),
                         2.0f / static_cast<float>(s.viewport[3] > 0 ? s.viewport[3] : 1));
        s.viewportSent = true;
    }
    for (const Run& run : s.runs) {
        if (run.mode != s.lastMode) {
            glVertexAttrib1f(5, run.mode);
            s.lastMode = run.mode;
        }
        if (run.texture != 0) {
            bindReal(s, run.texture);
        }
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++s.drawCalls;
    }
    s.frame.clear();
    s.runs.clear();
}

std::uint8_t byte(float value) {
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
}

// Appends count vertices of the frame as one run of the current texture
// state, joining the last run when that has the same.
void append(State& s, const Vertex* vertices, std::size_t count) {
    Run run{0, 0.0f, static_cast<GLint>(s.frame.size()), static_cast<GLsizei>(count)};
    if (s.texturing && s.texture != 0) {
        run.texture = s.texture;
        const bool alpha = s.texture < s.textures.size() && s.textures[s.texture].alpha;
        run.mode = alpha ? 1.0f : 2.0f;
    }
    s.frame.insert(s.frame.end(), vertices, vertices + count);
    if (!s.runs.empty() && s.runs.back().texture == run.texture && s.runs.back().mode == run.mode) {
        s.runs.back().count += run.count;
    } else {
        s.runs.push_back(run);
    }
}

void endQuads(State& s) {
    const bool textured = s.texturing && s.texture != 0;
    for (std::size_t q = 0; q + 4 <= s.points.size(); q += 4) {
        Vertex corners[6] = {s.points[q], s.points[q + 1], s.points[q + 2],
                             s.points[q], s.points[q + 2], s.points[q + 3]};
        if (!textured) {
            for (Vertex& v : corners) {
                v.aux[0] = 0.0f;
                v.aux[1] = 0.0f;
                v.aux[2] = 1.0f;
                v.aux[3] = 1.0f;
            }
        }
        append(s, corners, 6);
    }
}

// Cuts the segment a-b to the viewport, as OpenGL clips a line before it
// widens it: a line just outside the picture leaves nothing in it. False when
// nothing is left.
bool clip(Vertex& a, Vertex& b, float width, float height) {
    float from = 0.0f;
    float to = 1.0f;
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {a.x, width - a.x, a.y, height - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0f) {
            if (q[i] < 0.0f) {
                return false;
            }
        } else {
            const float t = q[i] / p[i];
            if (p[i] < 0.0f) {
                from = t > from ? t : from;
            } else {
                to = t < to ? t : to;
            }
        }
    }
    if (from > to) {
        return false;
    }
    const Vertex start = a;
    a.x = start.x + from * dx;
    a.y = start.y + from * dy;
    b.x = start.x + to * dx;
    b.y = start.y + to * dy;
    return true;
}

// Each segment as a quad reaching a pixel past the line's edges and ends,
// its coverage falling from 1 to 0 over the pixel around them (smoothing)
// or stepping there (no smoothing).
void endLineStrip(State& s) {
    const float halfWidth = 0.5f * s.lineWidth * s.lineScale;
    const float sharpness = s.lineSmooth ? 1.0f : 1024.0f;
    const float reach = halfWidth + 1.0f;
    for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
        Vertex a = s.points[i];
        Vertex b = s.points[i + 1];
        if (!clip(a, b, static_cast<float>(s.viewport[2]), static_cast<float>(s.viewport[3]))) {
            continue;
        }
        float dx = b.x - a.x;
        float dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length > 0.0f) {
            dx /= length;
            dy /= length;
        } else {
            dx = 1.0f;
            dy = 0.0f;
        }
        const float halfLength = 0.5f * length;
        const float cx = 0.5f * (a.x + b.x);
        const float cy = 0.5f * (a.y + b.y);
        Vertex corner[4];
        const float sides[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};  // along, across
        for (int k = 0; k < 4; ++k) {
            const float along = sides[k][0] * (halfLength + reach);
            const float across = sides[k][1] * reach;
            Vertex& v = corner[k];
            v = sides[k][0] < 0 ? a : b;
            v.x = cx + along * dx - across * dy;
            v.y = cy + along * dy + across * dx;
            v.aux[0] = across * sharpness;
            v.aux[1] = along * sharpness;
            v.aux[2] = halfWidth * sharpness + 0.5f;
            v.aux[3] = halfLength * sharpness + 0.5f;
        }
        const Vertex triangles[6] = {corner[0], corner[1], corner[2],
                                     corner[0], corner[2], corner[3]};
        append(s, triangles, 6);
    }
}

void multiply(Matrix& m, const Matrix& by) {
    Matrix r{};
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += m[k * 4 + row] * by[col * 4 + k];
            }
            r[col * 4 + row] = sum;
        }
    }
    m = r;
}

}  // namespace

extern "C" {

void glWebSetLineScale(float scale) {
    gl().lineScale = scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
}

unsigned glWebDrawCalls(void) {
    return gl().drawCalls;
}

void glWebContextLost(void) {
    State& s = gl();
    s.lost = true;
    s.frame.clear();
    s.runs.clear();
}

void glWebContextRestored(void) {
    State& s = gl();
    if (!s.started) {
        return;
    }
    s.lost = false;
    build(s);
    if (s.lost) {
        return;  // lost again already
    }
    emscripten_glPixelStorei(GL_UNPACK_ALIGNMENT, s.unpackAlignment);
    for (GLuint name = 1; name < s.textures.size(); ++name) {
        if (s.textures[name].named) {
            remake(s, name);
        }
    }
    emscripten_glClearColor(s.clearColor[0], s.clearColor[1], s.clearColor[2], s.clearColor[3]);
    emscripten_glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
}

void glBegin(GLenum mode) {
    State& s = gl();
    if (s.inPrimitive) {
        REFUSE("glBegin inside glBegin", mode);
        return;
    }
    if (mode != GL_QUADS && mode != GL_LINE_STRIP) {
        REFUSE("glBegin", mode);
        return;
    }
    s.primitive = mode;
    s.inPrimitive = true;
    s.points.clear();
}

void glEnd(void) {
    State& s = gl();
    if (!s.inPrimitive) {
        REFUSE("glEnd without glBegin", 0);
        return;
    }
    s.inPrimitive = false;
    if (s.primitive == GL_QUADS) {
        endQuads(s);
    } else {
        endLineStrip(s);
    }
}

void glVertex2f(GLfloat x, GLfloat y) {
    State& s = gl();
    if (!s.inPrimitive) {
        REFUSE("glVertex2f outside glBegin", x);
        return;
    }
    const Matrix& m = s.stack.back();
    const float cx = m[0] * x + m[4] * y + m[12];
    const float cy = m[1] * x + m[5] * y + m[13];
    const float cw = m[3] * x + m[7] * y + m[15];
    Vertex v;
    v.x = (cx / cw + 1.0f) * 0.5f * static_cast<float>(s.viewport[2]);
    v.y = (cy / cw + 1.0f) * 0.5f * static_cast<float>(s.viewport[3]);
    v.aux[0] = s.texCoord[0];
    v.aux[1] = s.texCoord[1];
    v.aux[2] = 0.0f;
    v.aux[3] = 0.0f;
    for (int i = 0; i < 4; ++i) {
        v.color[i] = s.color[i];
    }
    v.flags[0] = s.alphaTest ? 1 : 0;
    v.flags[1] = s.blend ? 0 : 1;
    v.flags[2] = 0;
    v.flags[3] = 0;
    s.points.push_back(v);
}

void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    std::uint8_t* c = gl().color;
    c[0] = byte(red);
    c[1] = byte(green);
    c[2] = byte(blue);
    c[3] = byte(alpha);
}

void glTexCoord2f(GLfloat s, GLfloat t) {
    gl().texCoord[0] = s;
    gl().texCoord[1] = t;
}

static bool* capability(State& s, GLenum cap) {
    switch (cap) {
    case GL_BLEND: return &s.blend;
    case GL_ALPHA_TEST: return &s.alphaTest;
    case GL_TEXTURE_2D: return &s.texturing;
    case GL_LINE_SMOOTH: return &s.lineSmooth;
    default: return nullptr;
    }
}

void glEnable(GLenum cap) {
    if (bool* flag = capability(gl(), cap)) {
        *flag = true;
    } else {
        REFUSE("glEnable", cap);
    }
}

void glDisable(GLenum cap) {
    if (bool* flag = capability(gl(), cap)) {
        *flag = false;
    } else {
        REFUSE("glDisable", cap);
    }
}

void glBlendFunc(GLenum source, GLenum destination) {
    // The one the blender always has (started()).
    started();
    if (source != GL_SRC_ALPHA) {
        REFUSE("glBlendFunc", source);
    } else if (destination != GL_ONE_MINUS_SRC_ALPHA) {
        REFUSE("glBlendFunc", destination);
    }
}

void glAlphaFunc(GLenum function, GLfloat reference) {
    started();
    if (function != GL_EQUAL) {
        REFUSE("glAlphaFunc", function);
    } else if (reference != 1.0f) {
        REFUSE("glAlphaFunc", reference);
    }
}

void glLineWidth(GLfloat width) {
    State& s = started();
    if (!(width > 0.0f)) {
        REFUSE("glLineWidth", width);
        return;
    }
    s.lineWidth = width;
}

void glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    State& s = started();
    s.clearColor[0] = red;
    s.clearColor[1] = green;
    s.clearColor[2] = blue;
    s.clearColor[3] = alpha;
    emscripten_glClearColor(red, green, blue, alpha);
}

void glClear(GLbitfield mask) {
    flush();
    if (mask != GL_COLOR_BUFFER_BIT) {
        REFUSE("glClear", mask);
    }
    emscripten_glClear(mask & GL_COLOR_BUFFER_BIT);
}

void glFlush(void) {
    flush();
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    flush();
    State& s = gl();
    emscripten_glViewport(x, y, width, height);
    s.viewport[0] = x;
    s.viewport[1] = y;
    s.viewport[2] = width;
    s.viewport[3] = height;
    s.viewportSent = false;
}

void glGetIntegerv(GLenum name, GLint* values) {
    State& s = started();
    switch (name) {
    case GL_VIEWPORT:
        for (int i = 0; i < 4; ++i) {
            values[i] = s.viewport[i];
        }
        break;
    case GL_MAX_TEXTURE_SIZE:
    case GL_MAX_VIEWPORT_DIMS_: emscripten_glGetIntegerv(name, values); break;
    default: REFUSE("glGetIntegerv", name);
    }
}

void glGetFloatv(GLenum name, GLfloat* values) {
    State& s = gl();
    const Matrix* m = nullptr;
    if (name == GL_MODELVIEW_MATRIX) {
        m = &s.stack.back();
    } else if (name == GL_PROJECTION_MATRIX) {
        m = &identity;
    } else {
        REFUSE("glGetFloatv", name);
        return;
    }
    for (int i = 0; i < 16; ++i) {
        values[i] = (*m)[i];
    }
}

void glPushMatrix(void) {
    State& s = gl();
    if (s.stack.size() >= maxStack) {
        REFUSE("glPushMatrix at depth", static_cast<double>(s.stack.size()));
        return;
    }
    s.stack.push_back(s.stack.back());
}

void glPopMatrix(void) {
    State& s = gl();
    if (s.stack.size() <= 1) {
        REFUSE("glPopMatrix at depth", 1);
        return;
    }
    s.stack.pop_back();
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    Matrix t = identity;
    t[12] = x;
    t[13] = y;
    t[14] = z;
    multiply(gl().stack.back(), t);
}

void glScalef(GLfloat x, GLfloat y, GLfloat z) {
    Matrix t = identity;
    t[0] = x;
    t[5] = y;
    t[10] = z;
    multiply(gl().stack.back(), t);
}

void gluOrtho2D(double left, double right, double bottom, double top) {
    if (left == right || bottom == top) {
        REFUSE("gluOrtho2D with an empty side", left == right ? left : bottom);
        return;
    }
    Matrix o = identity;
    o[0] = static_cast<float>(2.0 / (right - left));
    o[5] = static_cast<float>(2.0 / (top - bottom));
    o[10] = -1.0f;
    o[12] = static_cast<float>(-(right + left) / (right - left));
    o[13] = static_cast<float>(-(top + bottom) / (top - bottom));
    multiply(gl().stack.back(), o);
}

void glGenTextures(GLsizei count, GLuint* names) {
    State& s = started();
    for (GLsizei i = 0; i < count; ++i) {
        Texture t;
        t.named = true;
        // 0 while the context is lost: made when it comes back.
        emscripten_glGenTextures(1, &t.real);
        names[i] = static_cast<GLuint>(s.textures.size());
        s.textures.push_back(t);
    }
}

void glDeleteTextures(GLsizei count, const GLuint* names) {
    flush();
    State& s = gl();
    for (GLsizei i = 0; i < count; ++i) {
        const GLuint name = names[i];
        if (name == 0 || name >= s.textures.size() || !s.textures[name].named) {
            continue;
        }
        Texture& t = s.textures[name];
        if (name == s.texture) {
            s.texture = 0;
        }
        if (t.real != 0) {
            if (t.real == s.realTexture) {
                s.realTexture = 0;
            }
            emscripten_glDeleteTextures(1, &t.real);
        }
        t = Texture();
    }
}

void glBindTexture(GLenum target, GLuint name) {
    if (target != GL_TEXTURE_2D) {
        REFUSE("glBindTexture", target);
        return;
    }
    gl().texture = name;
}

void glPixelStorei(GLenum name, GLint value) {
    State& s = started();
    if (name != GL_UNPACK_ALIGNMENT) {
        REFUSE("glPixelStorei", name);
        return;
    }
    s.unpackAlignment = value;
    emscripten_glPixelStorei(name, value);
}

void glTexEnvi(GLenum target, GLenum name, GLint value) {
    // Replacing is all the shader does.
    if (target != GL_TEXTURE_ENV) {
        REFUSE("glTexEnvi", target);
    } else if (name != GL_TEXTURE_ENV_MODE) {
        REFUSE("glTexEnvi", name);
    } else if (value != GL_REPLACE) {
        REFUSE("glTexEnvi", value);
    }
}

void glTexParameteri(GLenum target, GLenum name, GLint value) {
    State& s = started();
    if (target != GL_TEXTURE_2D) {
        REFUSE("glTexParameteri", target);
        return;
    }
    switch (name) {
    case GL_TEXTURE_MIN_FILTER:
    case GL_TEXTURE_MAG_FILTER:
        if (value != GL_LINEAR && value != GL_NEAREST) {
            REFUSE("glTexParameteri", value);
            return;
        }
        break;
    case GL_TEXTURE_WRAP_S:
    case GL_TEXTURE_WRAP_T:
        // WebGL has no GL_CLAMP; the edge texels are the nearest it has.
        if (value == GL_CLAMP) {
            value = GL_CLAMP_TO_EDGE;
        } else if (value != GL_CLAMP_TO_EDGE) {
            REFUSE("glTexParameteri", value);
            return;
        }
        break;
    default: REFUSE("glTexParameteri", name); return;
    }
    if (s.texture != 0 && s.texture < s.textures.size()) {
        for (int i = 0; i < 4; ++i) {
            if (textureParameters[i] == name) {
                s.textures[s.texture].parameters[i] = value;
            }
        }
    }
    bindReal(s, s.texture);
    emscripten_glTexParameteri(target, name, value);
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const void* pixels) {
    flush();
    State& s = gl();
    if (target != GL_TEXTURE_2D || level != 0 || border != 0 || type != GL_UNSIGNED_BYTE ||
        (format != GL_RGB && format != GL_RGBA) || internalFormat != static_cast<GLint>(format)) {
        REFUSE("glTexImage2D of format", format);
        return;
    }
    bindReal(s, s.texture);
    emscripten_glTexImage2D(target, level, internalFormat, width, height, border, format, type,
                            pixels);
    if (s.texture == 0 || s.texture >= s.textures.size()) {
        return;
    }
    Texture& t = s.textures[s.texture];
    t.alpha = format == GL_RGBA;
    t.width = width;
    t.height = height;
    t.format = format;
    t.alignment = s.unpackAlignment > 0 ? s.unpackAlignment : 1;
    const std::size_t row = static_cast<std::size_t>(width) * (format == GL_RGBA ? 4 : 3);
    const std::size_t stride = (row + t.alignment - 1) / t.alignment * t.alignment;
    // WebGL reads whole padded rows; the game's last row may be unpadded.
    const std::size_t given = height > 0 ? stride * (height - 1) + row : 0;
    const std::uint8_t* from = static_cast<const std::uint8_t*>(pixels);
    t.pixels.assign(stride * static_cast<std::size_t>(height > 0 ? height : 0), 0);
    if (from != nullptr) {
        std::copy(from, from + given, t.pixels.begin());
    }
}

}  // extern "C"
