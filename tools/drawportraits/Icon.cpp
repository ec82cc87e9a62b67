#include "Portraits.h"

namespace art {

namespace {

// A chevron pointing up (direction -1) or down (+1) around centre.
Region chevron(Point centre, double half, double direction, double width) {
    return polyline({{centre.x - half, centre.y - direction * half * 0.5},
                     {centre.x, centre.y + direction * half * 0.5},
                     {centre.x + half, centre.y - direction * half * 0.5}},
                    width);
}

}  // namespace

void drawGameIcon(Canvas& canvas) {
    // Night blue, lighter behind the question.
    canvas.fill(rect(0, 0, 128, 128),
                radialGradient(hex(0x23406e), hex(0x0b1224), Point{64, 58}, 84));

    // Higher and lower: the two hints a guess gets.
    const Rgb hint = hex(0xf2b640);
    canvas.outlined(chevron(Point{106, 24}, 11, -1, 6), hint, ink, inkWidth);
    canvas.outlined(chevron(Point{22, 104}, 11, 1, 6), hint, ink, inkWidth);

    // The secret: a question mark in the winners' cyan.
    const Rgb cyan = hex(0x2fe3ea);
    std::vector<Point> hook = arc(Point{64, 44}, 20, 19, 165, 380, 28);
    hook = join(hook, bezier(hook.back(), Point{70, 66}, Point{64, 70}, Point{64, 80}));
    canvas.outlined(polyline(hook, 11), cyan, ink, 2.4);
    canvas.outlined(circle(Point{64, 100}, 7.5), cyan, ink, 2.4);
}

}  // namespace art
