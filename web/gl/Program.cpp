// The layer's one drawing program over WebGL 1, the buffer the frame's
// vertices go out in, and their making again after a lost context.
//
// Blending stays on: what is drawn with it off carries alpha 1 to the
// blender, which then writes the colour unchanged.
//
// WebGL 1 is enough: the portraits' sides that are not powers of two only
// need clamping and no mipmaps, which it allows; and it is what every
// browser with WebGL gives.
//
// The WebGL context can be lost (a phone's page in the background, a driver
// reset) and given back empty: the layer keeps what it needs to make it all
// again and draws nothing in between.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>

#include "web/gl/Gl11.h"
#include "web/gl/Layer.h"

namespace gl11 {
namespace {

const char* const vertexShader = R"(
attribute vec2 position;
attribute vec4 aux;
attribute vec4 join;
attribute float halfWidth;
attribute vec4 color;
attribute vec4 flags;
attribute vec2 toClip;
attribute float mode;
varying vec4 vAux;
varying vec4 vJoin;
varying float vHalfWidth;
varying vec4 vColor;
varying vec4 vFlags;
varying float vMode;
void main() {
  vMode = mode;
  vAux = aux;
  vJoin = join;
  vHalfWidth = halfWidth;
  vColor = color;
  vFlags = flags;
  gl_Position = vec4(position * toClip - 1.0, 0.0, 1.0);
}
)";

// A line's pixel belongs to the nearest of its segment and the two beside
// it (the earlier at a tie), and is covered as far as it is from that
// segment: round where two meet; at the strip's own ends the desktop's
// square end, widened round by what the line is wider. Each pixel
// is drawn once and the edge of the whole stroke stays smooth. The
// distances are reckoned from the pixel's own place and ends that are the
// same numbers in both segments' draws, so two segments never disagree on
// which is nearer (a pixel left out, or drawn twice).
const char* const fragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D image;
varying vec4 vAux;
varying vec4 vJoin;
varying float vHalfWidth;
varying vec4 vColor;
varying vec4 vFlags;
varying float vMode;
float toSegment(vec2 p, vec2 a, vec2 b) {
  vec2 ab = b - a;
  float l = dot(ab, ab);
  float t = l > 0.0 ? clamp(dot(p - a, ab) / l, 0.0, 1.0) : 0.0;
  return length(p - a - t * ab);
}
float lineCoverage() {
  vec2 p = gl_FragCoord.xy;
  vec2 a = vAux.xy;
  vec2 b = vAux.zw;
  bool before = vJoin.x > -5.0e5;
  bool after = vJoin.z > -5.0e5;
  float own = toSegment(p, a, b);
  if (before && toSegment(p, vJoin.xy, a) <= own) return 0.0;
  if (after && toSegment(p, b, vJoin.zw) < own) return 0.0;
  float sharpness = vFlags.w > 0.5 ? 1.0 : 1024.0;
  vec2 along = b - a;
  float size = sqrt(dot(along, along));
  along = size > 0.0 ? along / size : vec2(1.0, 0.0);
  float t = dot(p - 0.5 * (a + b), along);
  if (t < 0.0 ? before : after) return clamp((vHalfWidth - own) * sharpness + 0.5, 0.0, 1.0);
  float across = abs(dot(p - a, vec2(-along.y, along.x)));
  float beyond = abs(t) - 0.5 * size;
  if (vFlags.z < 1.5) {
    return clamp((vHalfWidth - across) * sharpness + 0.5, 0.0, 1.0) *
           clamp(0.5 - beyond * sharpness, 0.0, 1.0);
  }
  // A joined strip's own end: the desktop's square end, two pixels wide,
  // widened round by what the line is wider.
  vec2 q = vec2(beyond, across - 1.0);
  float fromEnd = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
  return clamp((vHalfWidth - 1.0 - fromEnd) * sharpness + 0.5, 0.0, 1.0);
}
void main() {
  vec4 c = vColor;
  if (vMode < 0.5) {
    if (vFlags.z > 0.5) {
      float coverage = lineCoverage();
      if (coverage <= 0.0) discard;
      c.a *= coverage;
    }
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
    for (GLuint i : {0, 1, 2, 3, 6, 7}) {
        glEnableVertexAttribArray(i);
    }
    const GLsizei stride = sizeof(Vertex);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, aux)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, flags)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, join)));
    glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, halfWidth)));
}

// WebGL's useProgram waits until the GPU process has done every command
// before it, to learn whether the program linked: built as the window opens,
// only the link is ahead of it (a few milliseconds); at the first draw the
// 22 portraits' uploads were too, and that wait was the longest of the start.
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
    glBindAttribLocation(s.program, 6, "join");
    glBindAttribLocation(s.program, 7, "halfWidth");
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

}  // namespace

void flush() {
    State& s = gl();
    if (s.lost || !s.built) {
        if (!s.built && !s.runs.empty()) {
            REFUSE("drawing before glWebBuildProgram", 0);
        }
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
        const GLint* v = viewport(s);
        glVertexAttrib2f(4, 2.0f / static_cast<float>(v[2] > 0 ? v[2] : 1),
                         2.0f / static_cast<float>(v[3] > 0 ? v[3] : 1));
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

}  // namespace gl11

using namespace gl11;

extern "C" {

void glWebBuildProgram(void) {
    State& s = gl();
    if (s.built) {
        return;
    }
    s.built = true;
    viewport(s);
    build(s);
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
    if (!s.built) {
        return;
    }
    s.lost = false;
    build(s);
    if (s.lost) {
        return;  // lost again already
    }
    remakeTextures(s);
    emscripten_glClearColor(s.clearColor[0], s.clearColor[1], s.clearColor[2], s.clearColor[3]);
    emscripten_glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
}

}  // extern "C"
