/*
 * Paints a bearded figure under a night sky in 128 by 128 portrait units, from back to front: sky,
 * staff, robe, hair, head, beard, face, hat and last the frame. Later fills cover earlier ones, so
 * the order of the calls is the layering, and moving one changes what hides what. Sizes are in
 * portrait units, so the same drawing suits a canvas of any pixel size. Nothing carries over
 * between calls, as the star generator starts again from its fixed seed for each sky.
 */
#include "Portraits.h"

namespace art {

namespace {

// A small fixed generator, so the sky comes out the same on every run and
// every platform.
class StarField {
public:
    // Steps the state, letting unsigned arithmetic wrap, and keeps bits 8 to 23, because the
    // lowest bits of such a generator repeat after very few steps. The result is a multiple of
    // 1/65536, from 0 up to but not including 1.
    double next() {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<double>((state_ >> 8) & 0xffff) / 65536.0;
    }

private:
    // Another seed moves and resizes all the scattered stars.
    unsigned state_ = 20240611u;
};

void sky(Canvas& canvas) {
    canvas.fill(rect(0, 0, 128, 128),
                radialGradient(hex(0x3c3478), hex(0x0e0b26), Point{64, 56}, 96));
    StarField random;
    const Rgb starlight = hex(0xfff6cc);
    for (int i = 0; i < 46; ++i) {
        // Braces evaluate left to right, so x is always the first draw and y the second. As plain
        // function arguments their order could differ between compilers, and the sky with it.
        const Point at{random.next() * 128, random.next() * 128};
        canvas.fill(circle(at, 0.35 + random.next() * 0.55), starlight);
    }
    canvas.fill(star(Point{110, 14}, 3.2, 1.1), starlight);
    canvas.fill(star(Point{14, 58}, 2.4, 0.9, 10), starlight);
    // A crescent: the disc taken away sits 5.5 right and 3.5 up, so what is left is thickest at
    // the lower left.
    canvas.fill(subtract(circle(Point{20, 20}, 10), circle(Point{25.5, 16.5}, 9)), hex(0xf5e6a0));
}

}  // namespace

void drawVarnoth(Canvas& canvas) {
    const Rgb skin = hex(0xefc6a4);
    const Rgb robe = hex(0x4a2a8a);
    const Rgb gold = hex(0xf0c040);
    const Rgb beard = hex(0xebe7e1);
    const Rgb beardShade = hex(0xb4aea6);
    const Rgb hat = hex(0x3a2e9c);
    sky(canvas);

    // The staff, its orb glowing.
    canvas.fill(circle(Point{108, 34}, 14), hex(0x8ff0ff), 0.18);
    canvas.fill(circle(Point{108, 34}, 10), hex(0x8ff0ff), 0.25);
    canvas.outlined(line(Point{108, 40}, Point{104, 130}, 3.4), hex(0x7a4a22), ink, inkWidth);
    // outlined() takes only a flat colour, so the orb's ink ring is a larger disc painted first,
    // with the gradient disc on top.
    canvas.fill(circle(Point{108, 34}, 6.5 + inkWidth), ink);
    canvas.fill(circle(Point{108, 34}, 6.5),
                radialGradient(hex(0xffffff), hex(0x2cc0e6), Point{106, 32}, 7.5));

    // Robe with gold trim and stars.
    const Region body = shoulders(98, 56);
    canvas.outlined(body, robe, ink, inkWidth);
    canvas.fill(intersect(body, star(Point{20, 118}, 4, 1.6, 8)), gold);
    canvas.fill(intersect(body, star(Point{104, 114}, 3.5, 1.4, -6)), gold);

    // Long white hair behind the face.
    for (int side = -1; side <= 1; side += 2) {
        // The sign mirrors both the offset and the tilt: centres at x 42 and 86, turned by 8 and
        // -8 degrees.
        canvas.outlined(ellipse(Point{64 + side * 22.0, 76}, 10, 26, side * -8.0), beard, ink,
                        inkWidth);
    }
    canvas.outlined(headShape(Point{64, 64}, 24, 28, 30), skin, ink, inkWidth);

    // The beard reaches down to the chest in waves.
    std::vector<Point> beardEdge = bezier(Point{40, 64}, Point{38, 94}, Point{50, 110});
    // Each curve starts where the last one ended, so the path runs down the left side to y 128, up
    // the right side and back along a dip to y 84 that leaves the face free.
    beardEdge = join(beardEdge, bezier(Point{50, 110}, Point{56, 126}, Point{64, 128}));
    beardEdge = join(beardEdge, bezier(Point{64, 128}, Point{72, 126}, Point{78, 110}));
    beardEdge = join(beardEdge, bezier(Point{78, 110}, Point{90, 94}, Point{88, 64}));
    beardEdge = join(beardEdge, bezier(Point{88, 64}, Point{84, 82}, Point{64, 84}));
    beardEdge = join(beardEdge, bezier(Point{64, 84}, Point{44, 82}, Point{40, 64}));
    canvas.outlined(polygon(beardEdge), beard, ink, inkWidth);
    for (int i = -2; i <= 2; ++i) {
        // Strands start at x 50, 57, 64, 71 and 78 and lean inwards: the outer two end at 53 and
        // 75.
        const double x = 64 + i * 7.0;
        canvas.fill(polyline(bezier(Point{x, 92}, Point{x + 3, 104}, Point{x - i * 1.5, 116}), 1.2),
                    beardShade);
    }
    canvas.fill(polyline(bezier(Point{59, 90.5}, Point{64, 94.5}, Point{69, 90.5}), 1.6), ink);
    for (int side = -1; side <= 1; side += 2) {
        canvas.outlined(ellipse(Point{64 + side * 8.0, 84}, 9, 3.6, side * -16.0), beard, ink, 1.2);
    }

    const Point eyeCentre{64, 66};
    EyeStyle eye{hex(0x3a6ad0)};
    eye.size = 4.4;
    eye.spacing = 20;
    eyes(canvas, Mood::Normal, eyeCentre, eye);
    // Half-moon spectacles perched low.
    for (int side = -1; side <= 1; side += 2) {
        const Point c{64 + side * 10.0, 67.5};
        // Keeps only the half of the ellipse below its centre, which gives the lens its flat top.
        const Region lens = intersect(ellipse(c, 6.5, 6), rect(0, c.y, 128, 128));
        canvas.fill(lens, hex(0xd8f4ff), 0.3);
        // The grown lens minus the lens itself is a rim outside the glass, so the gold does not
        // cover the eye.
        canvas.fill(subtract(dilate(lens, 1.4), lens), gold);
    }
    canvas.fill(polyline(bezier(Point{60, 68}, Point{64, 66}, Point{68, 68}), 1.4), gold);
    // Bushy white brows, outlined so they stand out from the skin.
    BrowStyle brow{ink};
    brow.width = 6;
    brow.length = 12;
    brow.spacing = 22;
    brow.height = 8.5;
    brows(canvas, Mood::Normal, eyeCentre, brow);
    brow.colour = beard;
    // Narrower than the ink pass, 4.2 against 6, so about 0.9 units of ink stay visible along each
    // side.
    brow.width = 4.2;
    brows(canvas, Mood::Normal, eyeCentre, brow);
    canvas.outlined(ellipse(Point{64, 75}, 4.2, 5.5), mix(skin, hex(0xd07a60), 0.3), ink, 1.3);

    // The pointed hat, bent at the tip, stars and a moon on it.
    const Region brim = ellipse(Point{64, 42}, 40, 7);
    canvas.outlined(brim, hat, ink, inkWidth);
    // The base lies on y 42, the brim's middle line, so the front of the brim shows below it.
    const Region cone = polygon(join(bezier(Point{38, 42}, Point{54, 22}, Point{62, 6}),
                                     join(bezier(Point{62, 6}, Point{80, 0}, Point{92, 14}),
                                          bezier(Point{92, 14}, Point{76, 12}, Point{90, 42}))));
    canvas.outlined(cone, hat, ink, inkWidth);
    // The band spans the whole canvas and is cut to the cone, so its ends follow the sloping
    // sides.
    canvas.fill(intersect(cone, rect(0, 34, 128, 40)), gold);
    canvas.fill(star(Point{56, 26}, 3.6, 1.4, 12), gold);
    canvas.fill(star(Point{74, 20}, 2.4, 1, -8), gold);
    canvas.fill(subtract(circle(Point{72, 29}, 3.4), circle(Point{74, 27.5}, 3)), gold);
    frame(canvas);
}

}  // namespace art
