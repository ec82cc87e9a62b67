// Lines as the desktop draws them: as wide in page pixels as the game asks
// in screen pixels, and with smoothed edges where the game turns smoothing on.

#include <algorithm>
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
    // An end not cut stays exactly where it was: it meets the next segment.
    const Vertex start = a;
    if (from > 0.0f) {
        a.x = start.x + from * dx;
        a.y = start.y + from * dy;
    }
    if (to < 1.0f) {
        b.x = start.x + to * dx;
        b.y = start.y + to * dy;
    }
    return true;
}

}  // namespace

// Each segment as a quad reaching a pixel past the line's edges and ends,
// carrying the points on either side of it in the strip: the shader gives a
// pixel to the nearest of the three segments only, so that where segments
// meet each pixel is drawn once, and the outside of the turn is filled round
// (a stroke's edge stays smooth however wide it is, and a dot made of a few
// short segments stays a dot). The strip's own two ends are the desktop's
// square ends, widened round. Coverage falls from 1 to 0 over the pixel around the edge
// (smoothing) or steps there (no smoothing).
void endLineStrip(State& s) {
    const float halfWidth = 0.5f * s.lineWidth * s.lineScale;
    const float reach = halfWidth + 1.0f;
    const GLint* view = viewport(s);
    // No wider than the desktop's own two pixels, a stroke is drawn as the
    // desktop's OpenGL draws it, each segment on its own: the same picture.
    const bool joined = halfWidth > 1.0f;
    std::vector<Vertex>& points = s.points;
    if (joined) {
        // Points repeated in a row make no segment.
        points.erase(
            std::unique(points.begin(), points.end(),
                        [](const Vertex& p, const Vertex& q) { return p.x == q.x && p.y == q.y; }),
            points.end());
        if (points.size() == 1) {
            points.push_back(points.front());
        }
    }
    const std::size_t count = points.size();
    // A strip that ends where it began turns there too.
    const bool closed = joined && count > 3 && points.front().x == points.back().x &&
                        points.front().y == points.back().y;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        Vertex a = points[i];
        Vertex b = points[i + 1];
        const Vertex* before = i > 0 ? &points[i - 1] : (closed ? &points[count - 2] : nullptr);
        const Vertex* after = i + 2 < count ? &points[i + 2] : (closed ? &points[1] : nullptr);
        if (!joined) {
            before = nullptr;
            after = nullptr;
        }
        const float ax = a.x;
        const float ay = a.y;
        const float bx = b.x;
        const float by = b.y;
        if (!clip(a, b, static_cast<float>(view[2]), static_cast<float>(view[3]))) {
            continue;
        }
        // A cut end meets nothing.
        if (a.x != ax || a.y != ay) {
            before = nullptr;
        }
        if (b.x != bx || b.y != by) {
            after = nullptr;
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
        // The segment and its neighbours in the window's pixels, as the
        // shader finds its pixels: the same numbers in each segment's draw,
        // so that two segments agree on which of them is nearer.
        const float ox = static_cast<float>(view[0]);
        const float oy = static_cast<float>(view[1]);
        const float ends[4] = {a.x + ox, a.y + oy, b.x + ox, b.y + oy};
        const float join[4] = {before ? before->x + ox : noJoin, before ? before->y + oy : 0.0f,
                               after ? after->x + ox : noJoin, after ? after->y + oy : 0.0f};
        Vertex corner[4];
        const float sides[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};  // along, across
        for (int k = 0; k < 4; ++k) {
            const float along = sides[k][0] * (halfLength + reach);
            const float across = sides[k][1] * reach;
            Vertex& v = corner[k];
            v = sides[k][0] < 0 ? a : b;
            v.x = cx + along * dx - across * dy;
            v.y = cy + along * dy + across * dx;
            for (int j = 0; j < 4; ++j) {
                v.aux[j] = ends[j];
                v.join[j] = join[j];
            }
            v.halfWidth = halfWidth;
            v.flags[2] = joined ? 2 : 1;
            v.flags[3] = s.lineSmooth ? 1 : 0;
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
