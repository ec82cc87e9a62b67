// The part of OpenGL 1.1 and GLU that the game calls, drawn with WebGL 1:
// the state the calls set, the matrices, and the vertices they transform
// into the frame. Lines are in Lines.cpp, textures in Textures.cpp, the
// drawing program in Program.cpp.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "web/gl/Gl11.h"
#include "web/gl/Layer.h"

namespace gl11 {

#ifndef NDEBUG
// Names of OpenGL's in hexadecimal, other numbers as they are.
void refuse(const char* call, double value) {
    // Whole numbers from 256 up print in hexadecimal, the rest plainly: glBegin(0x0007) is
    // reported as 7, a capability 0x0BC0 as 0xBC0.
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

// One state serves the whole layer. It is made at the first call, so no order of static
// initialisation matters.
State& gl() {
    static State state;
    return state;
}

const GLint* viewport(State& s) {
    // WebGL is asked at most once; after that this copy answers, and glViewport keeps it current.
    if (!s.viewportKnown) {
        emscripten_glGetIntegerv(GL_VIEWPORT, s.viewport);
        s.viewportKnown = true;
    }
    return s.viewport;
}

namespace {

constexpr std::size_t maxStack = 32;  // OpenGL's least model-view stack

// Clamps to 0..1 and rounds to the nearest step: 0.5 gives 128, 1.0 gives 255.
std::uint8_t byte(float value) {
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
}

// Each four points a, b, c, d become triangles a b c and a c d. Points left over at the end are
// dropped: six points make one quad.
void endQuads(State& s) {
    for (std::size_t q = 0; q + 4 <= s.points.size(); q += 4) {
        const Vertex corners[6] = {s.points[q], s.points[q + 1], s.points[q + 2],
                                   s.points[q], s.points[q + 2], s.points[q + 3]};
        append(s, corners, 6);
    }
}

// Sets m to m times by, so a vertex meets by first and the older transforms after it. The product
// gathers in r because every entry of m is still being read.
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

// These switches never reach WebGL: they are copied into vertices or read as runs and lines are
// made, so changing one needs no flush.
bool* capability(State& s, GLenum cap) {
    switch (cap) {
    case GL_BLEND: return &s.blend;
    case GL_ALPHA_TEST: return &s.alphaTest;
    case GL_TEXTURE_2D: return &s.texturing;
    case GL_LINE_SMOOTH: return &s.lineSmooth;
    default: return nullptr;
    }
}

}  // namespace
}  // namespace gl11

using namespace gl11;

extern "C" {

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
    // Emptied here rather than at glEnd, so the last primitive's points stay until the next one
    // begins.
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
    const GLint* view = viewport(s);
    // z counts as 0 and depth is not computed, as the shader writes a depth of 0. Translation,
    // scaling and gluOrtho2D all keep the bottom row at 0 0 0 1, so cw stays 1.
    const float cx = m[0] * x + m[4] * y + m[12];
    const float cy = m[1] * x + m[5] * y + m[13];
    const float cw = m[3] * x + m[7] * y + m[15];
    Vertex v;
    // From -1..1 to pixels: in a viewport 800 wide, -1 gives 0, 0 gives 400 and 1 gives 800. The
    // viewport's own x and y are left out, because WebGL adds them when it draws.
    v.x = (cx / cw + 1.0f) * 0.5f * static_cast<float>(view[2]);
    v.y = (cy / cw + 1.0f) * 0.5f * static_cast<float>(view[3]);
    v.aux[0] = s.texCoord[0];
    v.aux[1] = s.texCoord[1];
    v.aux[2] = 0.0f;
    v.aux[3] = 0.0f;
    v.halfWidth = 0.0f;
    for (int i = 0; i < 4; ++i) {
        v.join[i] = 0.0f;
        v.color[i] = s.color[i];
    }
    // State travels with the vertex, so a change of blending or alpha test does not split a run.
    // The second flag is inverted: 1 means blending is off. The last two stay 0 for quads;
    // endLineStrip sets them.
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
    // The one the blender always has (glWebBuildProgram).
    if (source != GL_SRC_ALPHA) {
        REFUSE("glBlendFunc", source);
    } else if (destination != GL_ONE_MINUS_SRC_ALPHA) {
        REFUSE("glBlendFunc", destination);
    }
}

void glAlphaFunc(GLenum function, GLfloat reference) {
    // The one test taken is built into the shader, which discards alpha under 254.5/255: a colour
    // byte of 255 passes and 254 does not.
    if (function != GL_EQUAL) {
        REFUSE("glAlphaFunc", function);
    } else if (reference != 1.0f) {
        REFUSE("glAlphaFunc", reference);
    }
}

void glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    // Kept so that glWebContextRestored can set it again in the new context.
    State& s = gl();
    s.clearColor[0] = red;
    s.clearColor[1] = green;
    s.clearColor[2] = blue;
    s.clearColor[3] = alpha;
    emscripten_glClearColor(red, green, blue, alpha);
}

void glClear(GLbitfield mask) {
    // What was gathered before the clear must be drawn before it, or it would appear on top of the
    // cleared picture.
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
    // Gathered vertices are already in pixels of the old viewport, so they must be drawn before
    // the size changes.
    flush();
    State& s = gl();
    emscripten_glViewport(x, y, width, height);
    s.viewport[0] = x;
    s.viewport[1] = y;
    s.viewport[2] = width;
    s.viewport[3] = height;
    s.viewportKnown = true;
    // Makes the next flush send the shader its new scale, 2 / width and 2 / height.
    s.viewportSent = false;
}

void glGetIntegerv(GLenum name, GLint* values) {
    State& s = gl();
    switch (name) {
    case GL_VIEWPORT:
        for (int i = 0; i < 4; ++i) {
            values[i] = viewport(s)[i];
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
        // gluOrtho2D multiplies into the model-view stack, so projection is reported as identity
        // and the product of the two is still right.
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
    // The bottom matrix always stays, since the other calls use stack.back() without checking.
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
    // The move is in the current matrix's units: after a scale by 2, a translation by 3 moves 6.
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
    // Maps left..right and bottom..top to -1..1. With left 0 and right 800 the scale is 0.0025 and
    // the offset -1, so x = 200 gives -0.5. A bottom greater than top turns the picture over: with
    // bottom 600 and top 0, y = 0 gives 1.
    Matrix o = identity;
    o[0] = static_cast<float>(2.0 / (right - left));
    o[5] = static_cast<float>(2.0 / (top - bottom));
    o[10] = -1.0f;
    o[12] = static_cast<float>(-(right + left) / (right - left));
    o[13] = static_cast<float>(-(top + bottom) / (top - bottom));
    multiply(gl().stack.back(), o);
}

}  // extern "C"
