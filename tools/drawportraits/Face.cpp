/*
 * Shapes and paints the parts from which a cartoon bust is put together, along with small props
 * such as stars and dice. Functions that return a Region only compute a shape for the caller to
 * paint, while those that take a Canvas paint at once, so the order of calls decides what covers
 * what. The mood picks the geometry of backdrop, eyes, brows and mouth. Angles are in degrees and
 * y grows downwards, so 90 points down and 270 up.
 */
#include "Face.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

const double pi = 3.14159265358979323846;
const Rgb white = hex(0xffffff);

// A thin triangle from `centre` out past the canvas edge.
Region wedge(Point centre, double fromDegrees, double toDegrees) {
    // On a canvas of 128 units the farthest corner is about 98 from the backdrop's centre, so the
    // wedge's straight far edge stays out of sight.
    const double reach = 400;
    const double a = fromDegrees * pi / 180;
    const double b = toDegrees * pi / 180;
    return polygon({centre, Point{centre.x + reach * std::cos(a), centre.y + reach * std::sin(a)},
                    Point{centre.x + reach * std::cos(b), centre.y + reach * std::sin(b)}});
}

Point onCurve(const std::vector<Point>& curve, double t) {
    // Picks the nearest stored point by index, not by length along the curve: with 21 points, t
    // 0.3 gives index 6. The curve must not be empty and t must stay within 0 to 1, or the index
    // falls outside it.
    return curve[static_cast<size_t>(std::lround(t * (curve.size() - 1)))];
}

void fang(Canvas& canvas, Point root, double length) {
    const Region tooth = polygon(
        {Point{root.x - 1.7, root.y}, Point{root.x + 1.7, root.y}, Point{root.x, root.y + length}});
    canvas.outlined(tooth, white, ink, 0.9);
}

}  // namespace

// Fills the whole canvas, so it has to be the first call; anything painted before it is lost.
void background(Canvas& canvas, Mood mood) {
    const double u = canvas.units();
    const Region all = rect(0, 0, u, u);
    const Point centre{u / 2, u * 0.42};
    switch (mood) {
    case Mood::Normal:
        canvas.fill(all, radialGradient(hex(0xbac7d4), hex(0x5a6a80), centre, u * 0.8));
        break;
    case Mood::Happy:
        canvas.fill(all, radialGradient(hex(0xffeb9c), hex(0x5fa83c), centre, u * 0.8));
        for (int i = 0; i < 16; i += 2) {
            canvas.fill(wedge(centre, i * 22.5, i * 22.5 + 22.5), white, 0.22);
        }
        break;
    case Mood::Mad:
        canvas.fill(all, radialGradient(hex(0xf4745a), hex(0x8a1010), centre, u * 0.8));
        // Twelve thinner rays, 7 degrees wide and 30 apart: 4 to 11, then 34 to 41.
        for (int i = 0; i < 24; i += 2) {
            canvas.fill(wedge(centre, i * 15 + 4, i * 15 + 11), hex(0x4a0000), 0.25);
        }
        break;
    }
}

// Call this last, so that the border covers shapes that run to the canvas edge.
void frame(Canvas& canvas) {
    const double u = canvas.units();
    const double border = 2;
    canvas.fill(subtract(rect(0, 0, u, u), rect(border, border, u - border, u - border)), ink);
}

// Two half ellipses share a width but not a height, so the jaw can be longer than the crown. The
// upper arc ends at the right, where the lower one starts, which makes one unbroken outline.
Region headShape(Point centre, double halfWidth, double top, double bottom) {
    return polygon(join(arc(centre, halfWidth, top, 180, 360, 40),
                        arc(centre, halfWidth, bottom, 0, 180, 40)));
}

// The x of 64 suits a canvas 128 units wide. The ellipse is 88 tall, so its widest part can fall
// off the canvas: top 104 and halfWidth 50 show a half width of about 44.5 at y 128.
Region shoulders(double top, double halfWidth) {
    return ellipse(Point{64, top + 44}, halfWidth, 44);
}

void eyes(Canvas& canvas, Mood mood, Point centre, const EyeStyle& style) {
    const double s = style.size;
    for (int side = -1; side <= 1; side += 2) {
        const Point c{centre.x + side * style.spacing / 2, centre.y};
        // Goes first so the eye lies on top of it, and applies to closed eyes as well.
        if (style.shadowOpacity > 0) {
            canvas.fill(ellipse(Point{c.x, c.y - s * 0.35}, s * 1.35, s * 1.25), style.shadow,
                        style.shadowOpacity);
        }
        if (mood == Mood::Happy) {
            // Closed, laughing eyes.
            const std::vector<Point> lid =
                arc(Point{c.x, c.y + s * 0.45}, s * 0.95, s * 0.85, 195, 345);
            canvas.fill(polyline(lid, 2.6), ink);
            if (style.lashes) {
                // The arc runs from left to right, so the outer corner is its first point on the
                // left eye and its last on the right.
                const Point end = side < 0 ? lid.front() : lid.back();
                canvas.fill(line(end, Point{end.x + side * 3.2, end.y - 1.5}, 1.6), ink);
            }
            continue;
        }
        Region sclera = ellipse(c, s * 0.8, s);
        Point irisCentre{c.x, c.y + s * 0.15};
        double irisRadius = s * 0.62;
        if (mood == Mood::Mad) {
            // The lid falls towards the nose; keep what is below it.
            Point outer{c.x + side * s * 1.2, c.y - s * 0.85};
            Point inner{c.x - side * s * 1.2, c.y + s * 0.05};
            // The two points are handed over right one first, whichever eye it is, so that
            // halfPlane keeps the same side, the part below the lid, for both.
            sclera =
                intersect(ellipse(c, s * 0.85, s * 0.9),
                          outer.x > inner.x ? halfPlane(outer, inner) : halfPlane(inner, outer));
            irisCentre = Point{c.x - side * s * 0.1, c.y + s * 0.3};
            irisRadius = s * 0.5;
        }
        canvas.outlined(sclera, white, ink, 1.3);
        canvas.fill(intersect(sclera, circle(irisCentre, irisRadius)), style.iris);
        canvas.fill(intersect(sclera, circle(irisCentre, irisRadius * 0.5)), hex(0x141018));
        canvas.fill(circle(Point{irisCentre.x + irisRadius * 0.35, irisCentre.y - irisRadius * 0.4},
                           irisRadius * 0.28),
                    white);
        if (style.lashes) {
            const Point corner{c.x + side * s * 0.7, c.y - s * 0.55};
            canvas.fill(line(corner, Point{corner.x + side * 3.2, corner.y - 2.4}, 1.5), ink);
            canvas.fill(line(Point{corner.x - side * 1.6, corner.y - 0.8},
                             Point{corner.x + side * 1.2, corner.y - 3.8}, 1.4),
                        ink);
        }
    }
}

void brows(Canvas& canvas, Mood mood, Point eyeCentre, const BrowStyle& style) {
    for (int side = -1; side <= 1; side += 2) {
        const double innerX = eyeCentre.x + side * (style.spacing / 2 - style.length / 2);
        const double outerX = eyeCentre.x + side * (style.spacing / 2 + style.length / 2);
        const double y = eyeCentre.y - style.height;
        std::vector<Point> curve;
        double width = style.width;
        // One curve per mood, from the inner end to the outer. There is no default, so a new mood
        // needs its own case or curve stays empty.
        switch (mood) {
        case Mood::Normal:
            curve = bezier(Point{innerX, y}, Point{(innerX + outerX) / 2, y - 2.5},
                           Point{outerX, y + 1});
            break;
        case Mood::Happy:
            curve = bezier(Point{innerX, y - 3}, Point{(innerX + outerX) / 2, y - 8},
                           Point{outerX, y - 2});
            break;
        case Mood::Mad:
            curve = bezier(Point{innerX, y + 5}, Point{(innerX + outerX) / 2, y - 0.5},
                           Point{outerX, y - 3});
            width *= 1.2;
            break;
        }
        canvas.fill(polyline(curve, width), style.colour);
    }
}

void mouth(Canvas& canvas, Mood mood, Point centre, const MouthStyle& style) {
    const double w = style.width;
    const double cx = centre.x;
    const double cy = centre.y;
    switch (mood) {
    case Mood::Normal: {
        const std::vector<Point> curve =
            bezier(Point{cx - w / 2, cy - 1}, Point{cx, cy + w * 0.3}, Point{cx + w / 2, cy - 1});
        canvas.fill(polyline(curve, style.lipWidth), style.lips);
        if (style.fangs) {
            fang(canvas, onCurve(curve, 0.3), 4.5);
            fang(canvas, onCurve(curve, 0.7), 4.5);
        }
        break;
    }
    case Mood::Happy: {
        const Point left{cx - w * 0.6, cy - 2};
        const Point right{cx + w * 0.6, cy - 2};
        const Region opening = polygon(join(bezier(left, Point{cx, cy + 1}, right),
                                            bezier(right, Point{cx + w * 0.35, cy + w * 0.8},
                                                   Point{cx - w * 0.35, cy + w * 0.8}, left)));
        canvas.outlined(opening, hex(0x6b1a1e), style.lips, style.lipWidth * 0.8);
        const double teethBottom = cy + w * 0.14;
        const Region teeth = intersect(opening, rect(0, 0, 256, teethBottom));
        canvas.fill(intersect(opening, ellipse(Point{cx, cy + w * 0.62}, w * 0.34, w * 0.22)),
                    hex(0xe2636f));
        canvas.fill(teeth, white);
        if (style.goldTooth) {
            canvas.fill(intersect(teeth, rect(cx + w * 0.12, 0, cx + w * 0.3, 256)), hex(0xf2c12e));
        }
        canvas.fill(intersect(opening, rect(0, teethBottom - 0.4, 256, teethBottom + 0.5)),
                    hex(0x9a8a8a));
        if (style.fangs) {
            fang(canvas, Point{cx - w * 0.3, teethBottom - 1}, 4);
            fang(canvas, Point{cx + w * 0.3, teethBottom - 1}, 4);
        }
        break;
    }
    case Mood::Mad: {
        // Bared, clenched teeth in a grimace whose corners drop.
        const Point topLeft{cx - w * 0.55, cy + 2};
        const Point topRight{cx + w * 0.55, cy + 2};
        const Point bottomRight{cx + w * 0.5, cy + 8};
        const Point bottomLeft{cx - w * 0.5, cy + 8};
        const Region grimace = polygon(join(bezier(topLeft, Point{cx, cy - 4.5}, topRight),
                                            bezier(bottomRight, Point{cx, cy + 1.5}, bottomLeft)));
        canvas.outlined(grimace, white, style.lips, style.lipWidth * 0.8);
        // The bite line. In the middle the grimace spans 1.25 above cy to 4.75 below it, and this
        // curve passes 1.75 below, halfway between.
        canvas.fill(
            intersect(grimace, polyline(bezier(Point{cx - w * 0.6, cy + 5}, Point{cx, cy - 1.5},
                                               Point{cx + w * 0.6, cy + 5}),
                                        1.0)),
            ink);
        for (int k = -2; k <= 2; ++k) {
            const double x = cx + k * w * 0.18;
            canvas.fill(intersect(grimace, line(Point{x, cy - 5}, Point{x, cy + 10}, 0.9)), ink);
        }
        if (style.fangs) {
            // Painted last and not cut to the grimace, so these tips stick out below its lower
            // edge.
            fang(canvas, Point{cx - w * 0.3, cy - 0.2}, 11);
            fang(canvas, Point{cx + w * 0.3, cy - 0.2}, 11);
        }
        break;
    }
    }
}

void nose(Canvas& canvas, Point tip, Rgb skin, double size) {
    const Rgb shade = mix(skin, ink, 0.45);
    canvas.fill(polyline(bezier(Point{tip.x - size * 0.7, tip.y - size * 0.2},
                                Point{tip.x, tip.y + size * 0.45},
                                Point{tip.x + size * 0.7, tip.y - size * 0.2}),
                         1.5),
                shade);
}

void ear(Canvas& canvas, Point centre, Rgb skin, double size) {
    canvas.outlined(ellipse(centre, size * 0.65, size), skin, ink, inkWidth);
    // 470 is 110 one turn on: the fold sweeps 220 degrees through the right-hand side, not the
    // short way back through the left.
    canvas.fill(polyline(arc(centre, size * 0.3, size * 0.55, 250, 470, 16), 1.3),
                mix(skin, ink, 0.35));
}

void blush(Canvas& canvas, Point centre, double spacing, Rgb colour, double opacity) {
    for (int side = -1; side <= 1; side += 2) {
        canvas.fill(ellipse(Point{centre.x + side * spacing / 2, centre.y}, 5.5, 3.2), colour,
                    opacity);
    }
}

void angerMark(Canvas& canvas, Point centre, double size) {
    // Each stroke curves round a point out on a diagonal and bulges towards the middle. At size 8
    // that point is 8 away and the arc's radius about 5, so the bulge comes about 3 from the
    // centre.
    for (int k = 0; k < 4; ++k) {
        const double theta = 45 + 90 * k;
        const Point c{centre.x + size * std::cos(theta * pi / 180),
                      centre.y + size * std::sin(theta * pi / 180)};
        const Region bend = polyline(
            arc(c, size * 0.62, size * 0.62, theta + 180 - 50, theta + 180 + 50, 12), size * 0.34);
        canvas.outlined(bend, hex(0xe0141e), ink, 0.9);
    }
}

Region star(Point centre, double outer, double inner, double angleDegrees) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // Subtracting 90 puts the first tip straight up at angle 0; steps of 36 degrees then
        // alternate tip and notch.
        const double a = (angleDegrees - 90 + i * 36) * pi / 180;
        points.push_back(Point{centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return polygon(points);
}

Region digitZero(Point centre, double height, double stroke) {
    const double rx = height * 0.32;
    const double ry = height / 2;
    // The stroke must stay below rx, which is less than ry, or the inner ellipse has no size left;
    // a height of 10 allows less than 3.2.
    return subtract(ellipse(centre, rx, ry), ellipse(centre, rx - stroke, ry - stroke));
}

Region digitOne(Point centre, double height, double stroke) {
    const double top = centre.y - height / 2 + stroke / 2;
    const double bottom = centre.y + height / 2 - stroke / 2;
    return polyline({Point{centre.x - height * 0.18, top + height * 0.16}, Point{centre.x, top},
                     Point{centre.x, bottom}},
                    stroke);
}

void die(Canvas& canvas, Point centre, double size, double angleDegrees, int pips, Rgb body,
         Rgb pip) {
    const double h = size / 2;
    const Region cube =
        rotate(roundedRect(centre.x - h, centre.y - h, centre.x + h, centre.y + h, size * 0.2),
               centre, angleDegrees);
    canvas.outlined(cube, body, ink, std::max(0.9, size * 0.07));
    // Pip positions on a 3 x 3 grid, numbered row by row from the top-left.
    static const int layouts[6][6] = {{4, -1},          {0, 8, -1},          {0, 4, 8, -1},
                                      {0, 2, 6, 8, -1}, {0, 2, 4, 6, 8, -1}, {0, 2, 3, 5, 6, 8}};
    // A count out of range is drawn as the nearest face: 0 shows one pip, 9 shows six.
    const int count = std::clamp(pips, 1, 6);
    // Rows for up to five pips end with -1, but six pips fill the row and leave no end mark, so i
    // < 6 must be tested first to stop there.
    for (int i = 0; i < 6 && layouts[count - 1][i] >= 0; ++i) {
        const int cell = layouts[count - 1][i];
        // The remainder gives the column and the quotient the row: cell 5 is column 2, row 1, so
        // the pip sits 0.27 of the size right of the centre. It then turns with the cube.
        const Point at{centre.x + (cell % 3 - 1) * size * 0.27,
                       centre.y + (cell / 3 - 1) * size * 0.27};
        canvas.fill(circle(rotate(at, centre, angleDegrees), size * 0.1), pip);
    }
}

}  // namespace art
