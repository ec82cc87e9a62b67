// The browser's OpenGL 1.1 layer (web/gl/) on a real WebGL context:
// each call the game makes, drawn into a 64 x 64 window and read back.
// Prints "ok NAME" or "FAIL NAME: ..." per case and "done FAILURES" at the
// end; with the argument "refuse" it makes one call the layer does not take,
// which a debug build must refuse with its line and an abort.
#include <GL/glut.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "web/gl/Gl11.h"

namespace {

constexpr int side = 64;
int failures = 0;

struct Rgb {
    int r, g, b;
};

Rgb pixel(int x, int y) {
    unsigned char p[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

// Runs draw on a black window in pixel coordinates (origin bottom-left) and
// returns what differs from the expected pixels, within tolerance per channel.
struct Probe {
    int x, y;
    Rgb want;
};

void verify(const char* name, std::initializer_list<Probe> probes, int tolerance) {
    std::string wrong;
    for (const Probe& p : probes) {
        const Rgb got = pixel(p.x, p.y);
        if (std::abs(got.r - p.want.r) > tolerance || std::abs(got.g - p.want.g) > tolerance ||
            std::abs(got.b - p.want.b) > tolerance) {
            char line[160];
            std::snprintf(line, sizeof line, " (%d,%d) is %d,%d,%d not %d,%d,%d;", p.x, p.y, got.r,
                          got.g, got.b, p.want.r, p.want.g, p.want.b);
            wrong += line;
        }
    }
    if (wrong.empty()) {
        std::printf("ok %s\n", name);
    } else {
        ++failures;
        std::printf("FAIL %s:%s\n", name, wrong.c_str());
    }
}

void check(const char* name, const std::function<void()>& draw, std::initializer_list<Probe> probes,
           int tolerance = 1) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glPushMatrix();
    gluOrtho2D(0, side, 0, side);
    draw();
    glPopMatrix();
    glFlush();
    verify(name, probes, tolerance);
}

void expectTrue(const char* name, bool value, const std::string& detail) {
    if (value) {
        std::printf("ok %s\n", name);
    } else {
        ++failures;
        std::printf("FAIL %s: %s\n", name, detail.c_str());
    }
}

void quad(float x1, float y1, float x2, float y2) {
    glBegin(GL_QUADS);
    glVertex2f(x1, y1);
    glVertex2f(x2, y1);
    glVertex2f(x2, y2);
    glVertex2f(x1, y2);
    glEnd();
}

// As the game draws a portrait: t = 0 is the image's first row, at the top.
void texturedQuad(GLuint texture, float x1, float y1, float x2, float y2) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(x1, y1);
    glTexCoord2f(1, 1);
    glVertex2f(x2, y1);
    glTexCoord2f(1, 0);
    glVertex2f(x2, y2);
    glTexCoord2f(0, 0);
    glVertex2f(x1, y2);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

GLuint texture(GLenum format, int width, int height, const unsigned char* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    return name;
}

void horizontalLine(float y, float x1 = 8, float x2 = 56) {
    glBegin(GL_LINE_STRIP);
    glVertex2f(x1, y);
    glVertex2f(x2, y);
    glEnd();
}

void colourAndBlending() {
    // The whole window takes the clear colour, every channel of it.
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
    verify("clear_colour",
           {{0, 0, {51, 102, 153}}, {32, 32, {51, 102, 153}}, {63, 63, {51, 102, 153}}}, 1);

    // Without blending a colour's alpha is not applied.
    check("flat_quad_unblended",
          [] {
              glColor4f(1.0f, 0.5f, 0.0f, 0.25f);
              quad(10, 10, 30, 20);
          },
          {{10, 10, {255, 128, 0}},
           {29, 19, {255, 128, 0}},
           {30, 10, {0, 0, 0}},
           {9, 10, {0, 0, 0}},
           {10, 20, {0, 0, 0}}});

    check(
        "flat_quad_blended",
        [] {
            glColor4f(1, 1, 1, 1);
            quad(0, 0, 64, 64);
            glEnable(GL_BLEND);
            glColor4f(0, 0, 1, 0.5f);
            quad(16, 16, 48, 48);
            glDisable(GL_BLEND);
        },
        {{20, 20, {128, 128, 255}}, {8, 8, {255, 255, 255}}}, 2);

    // Vertex colours are the colour current at each vertex.
    check(
        "colour_per_vertex",
        [] {
            glBegin(GL_QUADS);
            glColor4f(1, 0, 0, 1);
            glVertex2f(0, 0);
            glVertex2f(64, 0);
            glColor4f(0, 0, 1, 1);
            glVertex2f(64, 64);
            glVertex2f(0, 64);
            glEnd();
        },
        {{32, 0, {251, 0, 4}}, {32, 63, {4, 0, 251}}}, 4);
}

void matrices() {
    check("translate_scale",
          [] {
              glColor4f(0, 1, 0, 1);
              glTranslatef(20, 30, 0);
              glScalef(10, 5, 1);
              quad(0, 0, 1, 1);
          },
          {{20, 30, {0, 255, 0}},
           {29, 34, {0, 255, 0}},
           {30, 30, {0, 0, 0}},
           {20, 35, {0, 0, 0}},
           {19, 30, {0, 0, 0}}});

    check("push_pop_restores",
          [] {
              glColor4f(1, 1, 0, 1);
              glPushMatrix();
              glTranslatef(40, 40, 0);
              glPopMatrix();
              quad(0, 0, 8, 8);
          },
          {{4, 4, {255, 255, 0}}, {44, 44, {0, 0, 0}}});

    glPushMatrix();
    gluOrtho2D(0, 800, 0, 600);
    glTranslatef(5, 7, 0);
    glScalef(2, 3, 1);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glPopMatrix();
    const bool modelView =
        std::fabs(m[0] - 4.0f / 800) < 1e-6f && std::fabs(m[5] - 6.0f / 600) < 1e-6f &&
        std::fabs(m[12] - (10.0f / 800 - 1)) < 1e-6f &&
        std::fabs(m[13] - (14.0f / 600 - 1)) < 1e-6f && m[10] == -1.0f && m[15] == 1.0f;
    expectTrue("model_view_matrix_read_back", modelView, "not ortho * translate * scale");

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    expectTrue("viewport_read_back", viewport[0] == 0 && viewport[2] == side && viewport[3] == side,
               "viewport is not the window");
    glViewport(0, 0, side / 2, side / 2);
    check("viewport_scales",
          [] {
              glColor4f(1, 0, 1, 1);
              quad(32, 32, 64, 64);
          },
          {{20, 20, {255, 0, 255}}, {40, 40, {0, 0, 0}}, {10, 10, {0, 0, 0}}});
    glViewport(0, 0, side, side);
}

void textures() {
    // Two texels side by side, a row apart from two more: red green / blue white.
    const unsigned char rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    const GLuint rgbTexture = texture(GL_RGB, 2, 2, rgb);
    // The first row in memory is the top of the quad; GL_CLAMP keeps the
    // corners at their texels instead of mixing in the opposite side.
    check(
        "texture_rgb_corners", [&] { texturedQuad(rgbTexture, 0, 0, 64, 64); },
        {{0, 63, {255, 0, 0}},
         {63, 63, {0, 255, 0}},
         {0, 0, {0, 0, 255}},
         {63, 0, {255, 255, 255}},
         {32, 63, {124, 131, 0}}},
        3);

    // Replacing: the colour does not tint the texture; an RGB texture keeps
    // the colour's alpha, which blending then applies.
    const unsigned char grey[] = {200, 200, 200};
    const GLuint greyTexture = texture(GL_RGB, 1, 1, grey);
    check(
        "texture_replaces_colour",
        [&] {
            glColor4f(0, 0, 1, 1);
            texturedQuad(greyTexture, 0, 0, 32, 64);
            glEnable(GL_BLEND);
            glColor4f(0, 0, 0, 0.5f);
            texturedQuad(greyTexture, 32, 0, 64, 64);
            glDisable(GL_BLEND);
        },
        {{10, 10, {200, 200, 200}}, {50, 10, {100, 100, 100}}}, 2);

    // RGBA with the game's alpha test: only texels of alpha 1 are drawn.
    const unsigned char rgba[] = {255, 255, 0,   255, 255, 255, 0,   255,
                                  0,   255, 255, 0,   0,   255, 255, 0};
    const GLuint rgbaTexture = texture(GL_RGBA, 4, 1, rgba);
    glAlphaFunc(GL_EQUAL, 1.0f);
    check("alpha_test_equal_one",
          [&] {
              glColor4f(1, 0, 0, 1);
              quad(0, 0, 64, 64);
              glColor4f(0, 0, 0, 1);
              glEnable(GL_ALPHA_TEST);
              texturedQuad(rgbaTexture, 0, 0, 64, 64);
              glDisable(GL_ALPHA_TEST);
          },
          {{4, 32, {255, 255, 0}},
           {20, 32, {255, 255, 0}},
           {31, 32, {255, 0, 0}},
           {60, 32, {255, 0, 0}}});
    check("alpha_test_off_rgba_unblended",
          [&] {
              glColor4f(1, 0, 0, 1);
              quad(0, 0, 64, 64);
              texturedQuad(rgbaTexture, 0, 0, 64, 64);
          },
          {{4, 32, {255, 255, 0}}, {60, 32, {0, 255, 255}}});
    check("alpha_test_off_rgba_blended",
          [&] {
              glColor4f(1, 0, 0, 1);
              quad(0, 0, 64, 64);
              glEnable(GL_BLEND);
              texturedQuad(rgbaTexture, 0, 0, 64, 64);
              glDisable(GL_BLEND);
          },
          {{4, 32, {255, 255, 0}}, {60, 32, {255, 0, 0}}});

    // A texture uploaded again draws its new pixels; a deleted one is unbound.
    const unsigned char green[] = {0, 255, 0};
    glBindTexture(GL_TEXTURE_2D, greyTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, green);
    check("texture_uploaded_again", [&] { texturedQuad(greyTexture, 0, 0, 64, 64); },
          {{32, 32, {0, 255, 0}}});
    // greyTexture is still bound. Once deleted, texturing draws with no texture,
    // as OpenGL does with the incomplete texture 0: the quad takes its colour,
    // not the deleted texture's green nor black.
    const GLuint names[] = {rgbTexture, greyTexture, rgbaTexture};
    glDeleteTextures(3, names);
    check("deleted_texture_unbound",
          [] {
              glColor4f(0, 0, 1, 1);
              glEnable(GL_TEXTURE_2D);
              glBegin(GL_QUADS);
              glTexCoord2f(0, 0);
              glVertex2f(0, 0);
              glTexCoord2f(1, 0);
              glVertex2f(64, 0);
              glTexCoord2f(1, 1);
              glVertex2f(64, 64);
              glTexCoord2f(0, 1);
              glVertex2f(0, 64);
              glEnd();
              glDisable(GL_TEXTURE_2D);
          },
          {{32, 32, {0, 0, 255}}});
}

// Lines are the game's width in page pixels, with soft edges when smoothed.
void lines() {
    glLineWidth(2.0f);
    glEnable(GL_BLEND);
    glEnable(GL_LINE_SMOOTH);
    // On a pixel boundary: the two rows either side are covered.
    check("line_two_pixels_wide",
          [] {
              glColor4f(1, 1, 1, 1);
              horizontalLine(32.0f);
          },
          {{30, 31, {255, 255, 255}},
           {30, 32, {255, 255, 255}},
           {30, 30, {0, 0, 0}},
           {30, 33, {0, 0, 0}}});
    // Through pixel centres: the middle row covered, half of each neighbour.
    check(
        "line_soft_edges",
        [] {
            glColor4f(1, 1, 1, 1);
            horizontalLine(32.5f);
        },
        {{30, 32, {255, 255, 255}},
         {30, 31, {128, 128, 128}},
         {30, 33, {128, 128, 128}},
         {30, 34, {0, 0, 0}}},
        3);
    check("line_strip_vertical_joined",
          [] {
              glColor4f(1, 0, 0, 1);
              glBegin(GL_LINE_STRIP);
              glVertex2f(10, 10);
              glVertex2f(10, 30);
              glVertex2f(40, 30);
              glEnd();
          },
          {{9, 20, {255, 0, 0}},
           {10, 20, {255, 0, 0}},
           {12, 20, {0, 0, 0}},
           {25, 30, {255, 0, 0}},
           {25, 29, {255, 0, 0}},
           {25, 32, {0, 0, 0}},
           {9, 29, {255, 0, 0}}});
    // Clipped before it is widened: a line just above the window leaves
    // nothing in it, one that crosses the edge is drawn up to it.
    check("line_clipped_before_widening",
          [] {
              glColor4f(1, 1, 1, 1);
              horizontalLine(64.5f);
              glBegin(GL_LINE_STRIP);
              glVertex2f(20, 32);
              glVertex2f(20, 80);
              glEnd();
          },
          {{30, 63, {0, 0, 0}}, {19, 63, {255, 255, 255}}, {20, 40, {255, 255, 255}}});
    // Matrices apply to the line's ends, not to its width.
    check("line_width_not_scaled",
          [] {
              glColor4f(1, 1, 1, 1);
              glScalef(4, 4, 1);
              horizontalLine(8.0f, 2, 14);
          },
          {{30, 31, {255, 255, 255}},
           {30, 32, {255, 255, 255}},
           {30, 33, {0, 0, 0}},
           {30, 30, {0, 0, 0}}});
    glWebSetLineScale(2.0f);
    check("line_scale_for_pixel_ratio",
          [] {
              glColor4f(1, 1, 1, 1);
              horizontalLine(32.0f);
          },
          {{30, 30, {255, 255, 255}},
           {30, 33, {255, 255, 255}},
           {30, 29, {0, 0, 0}},
           {30, 34, {0, 0, 0}}});
    glWebSetLineScale(1.0f);
    glDisable(GL_LINE_SMOOTH);
    check("line_unsmoothed_hard_edges",
          [] {
              glColor4f(1, 1, 1, 1);
              horizontalLine(32.25f);
          },
          {{30, 32, {255, 255, 255}},
           {30, 31, {255, 255, 255}},
           {30, 30, {0, 0, 0}},
           {30, 33, {0, 0, 0}}});
    glDisable(GL_BLEND);
}

// Distance from (x, y) to the segment a-b.
float toSegment(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    const float length = dx * dx + dy * dy;
    float t = length > 0 ? ((x - ax) * dx + (y - ay) * dy) / length : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// A wide smoothed strip that turns often (a small "0", a dot made of four
// short segments), drawn at half alpha: every pixel well inside the stroke
// is drawn exactly once (no gap where segments meet, none blended twice),
// every pixel well outside it not at all.
void strokesWhole() {
    struct Shape {
        const char* name;
        std::vector<float> points;  // x, y, ...; closed: the first again at the end
    };
    std::vector<Shape> shapes;
    Shape zero{"line_strip_turns_drawn_once", {}};
    for (int i = 0; i <= 16; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i % 16) / 16.0f + 0.3f;
        zero.points.push_back(32.3f + 5.2f * std::cos(angle));
        zero.points.push_back(31.7f + 7.4f * std::sin(angle));
    }
    shapes.push_back(zero);
    shapes.push_back(
        {"line_dot_whole", {30.1f, 32.2f, 32.4f, 29.9f, 34.7f, 32.2f, 32.4f, 34.5f, 30.1f, 32.2f}});
    // An open strip that doubles back on itself, as strokes of a letter do.
    shapes.push_back(
        {"line_strip_doubling_back", {12.2f, 20.3f, 40.6f, 24.1f, 14.9f, 27.8f, 44.3f, 40.2f}});
    glLineWidth(2.0f);
    glWebSetLineScale(3.0f);
    for (const Shape& shape : shapes) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glPushMatrix();
        gluOrtho2D(0, side, 0, side);
        glEnable(GL_BLEND);
        glEnable(GL_LINE_SMOOTH);
        glColor4f(1, 1, 1, 0.5f);
        glBegin(GL_LINE_STRIP);
        for (std::size_t i = 0; i + 1 < shape.points.size(); i += 2) {
            glVertex2f(shape.points[i], shape.points[i + 1]);
        }
        glEnd();
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_BLEND);
        glPopMatrix();
        glFlush();
        unsigned char pixels[side * side * 4];
        glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        std::string wrong;
        int count = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                float distance = 1e9f;
                for (std::size_t i = 0; i + 3 < shape.points.size(); i += 2) {
                    distance =
                        std::min(distance,
                                 toSegment(x + 0.5f, y + 0.5f, shape.points[i], shape.points[i + 1],
                                           shape.points[i + 2], shape.points[i + 3]));
                }
                // The square ends of an open strip are not what is checked.
                const std::size_t last = shape.points.size() - 2;
                const bool open = shape.points[0] != shape.points[last] ||
                                  shape.points[1] != shape.points[last + 1];
                if (open &&
                    (std::hypot(x + 0.5f - shape.points[0], y + 0.5f - shape.points[1]) < 4.0f ||
                     std::hypot(x + 0.5f - shape.points[last], y + 0.5f - shape.points[last + 1]) <
                         4.0f)) {
                    continue;
                }
                const int value = pixels[(y * side + x) * 4];
                const bool bad = (distance < 2.3f && std::abs(value - 128) > 3) ||
                                 (distance > 3.7f && value != 0);
                if (bad && ++count <= 4) {
                    char line[80];
                    std::snprintf(line, sizeof line, " (%d,%d) is %d at %.2f px;", x, y, value,
                                  distance);
                    wrong += line;
                }
            }
        }
        expectTrue(shape.name, count == 0, std::to_string(count) + " pixels wrong:" + wrong);
    }
    glWebSetLineScale(1.0f);
}

// The frame's vertices go out in one call per run of the same texture.
void batching() {
    const unsigned char white[] = {255, 255, 255};
    const GLuint one = texture(GL_RGB, 1, 1, white);
    const GLuint two = texture(GL_RGB, 1, 1, white);
    const unsigned before = glWebDrawCalls();
    check("batch_draws",
          [&] {
              glColor4f(1, 0, 0, 1);
              for (int i = 0; i < 8; ++i) {
                  quad(i * 8.0f, 0, i * 8.0f + 4, 4);
              }
              glEnable(GL_BLEND);
              glEnable(GL_LINE_SMOOTH);
              horizontalLine(20);
              glDisable(GL_BLEND);
              glDisable(GL_LINE_SMOOTH);
              texturedQuad(one, 0, 30, 10, 40);
              texturedQuad(one, 20, 30, 30, 40);
              texturedQuad(two, 40, 30, 50, 40);
              quad(0, 50, 4, 54);
          },
          {{2, 2, {255, 0, 0}},
           {58, 2, {255, 0, 0}},
           {5, 35, {255, 255, 255}},
           {45, 35, {255, 255, 255}},
           {2, 52, {255, 0, 0}}});
    const unsigned calls = glWebDrawCalls() - before;
    expectTrue("batch_one_call_per_texture_run", calls == 4,
               "made " + std::to_string(calls) + " draw calls, not 4");
    const GLuint names[] = {one, two};
    glDeleteTextures(2, names);
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(side, side);
    glutCreateWindow("gl layer test");
    glWebBuildProgram();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (argc > 1 && std::strcmp(argv[1], "refuse") == 0) {
        glEnable(GL_DEPTH_TEST);
        std::printf("done refusal not made\n");
        return 0;
    }
    colourAndBlending();
    matrices();
    textures();
    lines();
    strokesWhole();
    batching();
    std::printf("done %d\n", failures);
    return 0;
}
