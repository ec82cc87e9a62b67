// Lines as the desktop draws them: as wide in page pixels as the game asks
// in screen pixels, and with smoothed edges where the game turns smoothing on.

#include <cmath>

#include "web/gl/Gl11.h"
#include "web/gl/Layer.h"

namespace gl11 {
namespace {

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

}  // namespace

// Each segment as a quad reaching a pixel past the line's edges and ends,
// its coverage falling from 1 to 0 over the pixel around them (smoothing)
// or stepping there (no smoothing).
void endLineStrip(State& s) {
    const float halfWidth = 0.5f * s.lineWidth * s.lineScale;
    const float sharpness = s.lineSmooth ? 1.0f : 1024.0f;
    const float reach = halfWidth + 1.0f;
    const GLint* view = viewport(s);
    for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
        Vertex a = s.points[i];
        Vertex b = s.points[i + 1];
        if (!clip(a, b, static_cast<float>(view[2]), static_cast<float>(view[3]))) {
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

}  // namespace gl11

using namespace gl11;

extern "C" {

void glWebSetLineScale(float scale) {
    gl().lineScale = scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
}

void glLineWidth(GLfloat width) {
    if (!(width > 0.0f)) {
        REFUSE("glLineWidth", width);
        return;
    }
    gl().lineWidth = width;
}

}  // extern "C"
