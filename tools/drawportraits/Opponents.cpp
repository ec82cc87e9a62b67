/*
 * Paints the three computer opponents by layering filled and outlined shapes. Later shapes cover
 * earlier ones, so statement order is depth order: background, clothes, neck, ears, head, then
 * hair or hat, face details and the frame. The mood goes to the shared face helpers and also picks
 * a few local variations. Pairs of features are drawn by loops in which side is -1 for the left
 * and +1 for the right of the centre line x = 64.
 */
#include "Portraits.h"

namespace art {

namespace {

const Rgb white = hex(0xffffff);

// Call this after the shirt and before the head: the heads reach down to about y = 101 to 103, so
// they hide the top of this block and leave a short neck above y = 110. Mixing in 12% ink darkens
// the skin like a shadow under the chin; a red of 234 becomes 211.
void neck(Canvas& canvas, Rgb skin) {
    canvas.outlined(rect(55, 86, 73, 110), mix(skin, ink, 0.12), ink, inkWidth);
}

}  // namespace

void drawRandomJoe(Canvas& canvas, Mood mood) {
    const Rgb skin = hex(0xeab48a);
    const Rgb cap = hex(0x2f6fd0);
    const Rgb hair = hex(0x6a4020);
    background(canvas, mood);

    // A red shirt with dice on it.
    canvas.outlined(shoulders(104, 54), hex(0xd8403a), ink, inkWidth);
    neck(canvas, skin);
    // The two collar flaps meet at (64, 110), the foot of the neck, and overlap it because they
    // are drawn later.
    for (int side = -1; side <= 1; side += 2) {
        canvas.outlined(polygon({{64.0, 110}, {64 + side * 14.0, 100}, {64 + side * 18.0, 112}}),
                        white, ink, 1.2);
    }
    die(canvas, Point{34, 118}, 12, -15, 3, white, ink);
    die(canvas, Point{95, 117}, 12, 20, 6, white, ink);

    // The ears sit on the edges of the head, which spans x = 34 to 94, so the head drawn next
    // covers their inner halves.
    ear(canvas, Point{34, 70}, skin);
    ear(canvas, Point{94, 70}, skin);
    canvas.outlined(headShape(Point{64, 67}, 30, 34, 35), skin, ink, inkWidth);
    // Sideburns start at y = 48, just below the cut edge of the cap, and go on before the cap so
    // the brim can overlap them.
    for (int side = -1; side <= 1; side += 2) {
        canvas.fill(polygon({{64 + side * 29.5, 48},
                             {64 + side * 24.0, 48},
                             {64 + side * 26.0, 64},
                             {64 + side * 30.0, 64}}),
                    hair);
    }

    // A cap with a die on the front.
    const Region crown = intersect(ellipse(Point{64, 47}, 33, 32), rect(0, 0, 128, 47));
    // The crown is an ellipse cut off at y = 47. Its flat lower edge and the ink along it are
    // covered by the brim, which therefore has to come later.
    canvas.outlined(crown, cap, ink, inkWidth);
    canvas.outlined(circle(Point{64, 15}, 2.6), cap, ink, 1.2);
    canvas.fill(polyline(arc(Point{64, 47}, 14, 32, 220, 320, 16), 1.2), hex(0x1f4f9a));
    const Region brim = polygon(join(bezier(Point{26, 47}, Point{64, 39}, Point{102, 47}),
                                     bezier(Point{102, 47}, Point{64, 59}, Point{26, 47})));
    // Two curves share their end points and form a lens. With ends at y = 47 and control points at
    // 39 and 59, the edges pass through y = 43 and 53 in the middle.
    canvas.outlined(brim, hex(0x1f4f9a), ink, inkWidth);
    die(canvas, Point{64, 32}, 15, 12, 5, white, ink);

    const Point eyeCentre{64, 67};
    // Only the iris is given here; the other members keep the defaults from the struct until they
    // are set below.
    EyeStyle eye{hex(0x6a3b1c)};
    eye.size = 5.5;
    eye.spacing = 25;
    eyes(canvas, mood, eyeCentre, eye);
    BrowStyle brow{hair};
    brow.width = 3.2;
    brow.height = 10;
    // Eyes and brows take the same centre, since the brow height is measured upwards from the eye
    // line.
    brows(canvas, mood, eyeCentre, brow);
    canvas.outlined(ellipse(Point{64, 77}, 5, 4), hex(0xe39a70), ink, 1.3);
    blush(canvas, Point{64, 80}, 40, hex(0xf06a5a), mood == Mood::Happy ? 0.5 : 0.3);
    MouthStyle lips;
    lips.width = 21;
    mouth(canvas, mood, Point{64, 88}, lips);
    if (mood == Mood::Mad) {
        angerMark(canvas, Point{106, 22}, 8);
    }
    frame(canvas);
}

void drawBinaryJack(Canvas& canvas, Mood mood) {
    const Rgb skin = hex(0xc98b5c);
    const Rgb hair = hex(0x1e1a18);
    const Rgb frames = hex(0x101014);
    background(canvas, mood);

    // A dark shirt printed with ones and zeros.
    const Region shirt = shoulders(104, 54);
    canvas.outlined(shirt, hex(0x1d2a48), ink, inkWidth);
    neck(canvas, skin);
    const Rgb glow = hex(0x4be46c);
    canvas.fill(digitOne(Point{44, 119}, 11, 2.4), glow);
    canvas.fill(digitZero(Point{56, 119}, 11, 2.4), glow);
    canvas.fill(digitOne(Point{72, 119}, 11, 2.4), glow);
    canvas.fill(digitZero(Point{84, 119}, 11, 2.4), glow);

    ear(canvas, Point{35, 68}, skin);
    ear(canvas, Point{93, 68}, skin);
    // The square jaw.
    const Region head =
        polygon(join(arc(Point{64, 56}, 29, 28, 180, 360, 30),
                     {{93, 56}, {92, 86}, {83, 101}, {45, 101}, {36, 86}, {35, 56}}));
    // The skull is the upper half of an ellipse from (35, 56) over the top to (93, 56), continued
    // by straight jaw points. The repeated end points add edges without length, which the polygon
    // test ignores.
    canvas.outlined(head, skin, ink, inkWidth);
    canvas.fill(line(Point{64, 96}, Point{64, 99.5}, 1.3), mix(skin, ink, 0.45));

    // A flat-top.
    const Region flatTop =
        unite(roundedRect(33, 17, 95, 40, 4), unite(rect(33, 30, 39, 56), rect(89, 30, 95, 56)));
    // The block and both side strips are united first, so the ink runs round the whole shape and
    // leaves no seam where they meet.
    canvas.outlined(flatTop, hair, ink, inkWidth);
    for (double x = 40; x < 92; x += 8) {
        canvas.fill(line(Point{x, 20}, Point{x, 26}, 1.2), hex(0x3e3834));
    }

    const Point eyeCentre{64, 66};
    EyeStyle eye{hex(0x3a2a1a)};
    eye.size = 5;
    eye.spacing = 26;
    eyes(canvas, mood, eyeCentre, eye);

    // Thick square glasses, lenses faintly tinted.
    for (int side = -1; side <= 1; side += 2) {
        // The offset of 13 is half the eye spacing of 26, which centres each lens on an eye.
        // Change the two together.
        const double x = 64 + side * 13.0;
        const Region lens = roundedRect(x - 10.5, 57, x + 10.5, 75, 3);
        // The glasses come after the eyes, so the tint must stay translucent for the eyes to show
        // through.
        canvas.fill(lens, hex(0xbfe8ff), 0.25);
        // The glint is clipped to the lens and slants the same way on both sides, as light from
        // one direction would.
        canvas.fill(intersect(lens, line(Point{x - 2, 57}, Point{x - 10, 68}, 2)), white, 0.5);
        // Subtracting the lens from its widened copy leaves a ring 2.6 units wide and keeps the
        // tint and the eye inside it.
        canvas.fill(subtract(dilate(lens, 2.6), lens), frames);
        canvas.fill(line(Point{x + side * 10.5, 62}, Point{x + side * 16, 62}, 2.4), frames);
    }
    // The bridge spans the inner lens edges: 51 + 10.5 = 61.5 and 77 - 10.5 = 66.5.
    canvas.fill(line(Point{61.5, 63}, Point{66.5, 63}, 2.6), frames);

    BrowStyle brow{hair};
    brow.width = 3.2;
    brow.spacing = 26;
    brow.length = 15;
    brow.height = 13;
    brows(canvas, mood, eyeCentre, brow);
    nose(canvas, Point{64, 80}, skin);
    MouthStyle lips;
    lips.width = 17;
    mouth(canvas, mood, Point{64, 89}, lips);
    if (mood == Mood::Mad) {
        angerMark(canvas, Point{106, 22}, 8);
    }
    frame(canvas);
}

void drawRiskyBob(Canvas& canvas, Mood mood) {
    const Rgb skin = hex(0xedb48a);
    const Rgb felt = hex(0x3b3942);
    const Rgb moustache = hex(0x4a2a18);
    background(canvas, mood);

    // Waistcoat over a white shirt, red bow tie.
    canvas.outlined(shoulders(104, 54), hex(0x2a2a30), ink, inkWidth);
    canvas.outlined(polygon({{50, 104}, {78, 104}, {64, 128}}), white, ink, 1.2);
    neck(canvas, skin);
    const Rgb tie = hex(0xc0202c);
    canvas.outlined(polygon({{64, 108}, {54, 102}, {54, 114}}), tie, ink, 1.2);
    canvas.outlined(polygon({{64, 108}, {74, 102}, {74, 114}}), tie, ink, 1.2);
    canvas.outlined(circle(Point{64, 108}, 2.6), tie, ink, 1.2);

    ear(canvas, Point{35, 70}, skin);
    ear(canvas, Point{93, 70}, skin);
    const Region head = headShape(Point{64, 68}, 29, 33, 35);
    canvas.outlined(head, skin, ink, inkWidth);
    // Clipping to the head keeps this faint shade on the lower face from spilling onto the neck
    // and shirt.
    canvas.fill(intersect(head, ellipse(Point{64, 94}, 24, 12)), hex(0x5a3a2a), 0.16);

    // A fedora at a rakish angle, a card tucked in its band.
    const Point pivot{64, 46};
    // With y pointing down, a negative angle turns anticlockwise on screen, so the right end of
    // the brim rises. Every hat part uses this pivot and tilt to stay together.
    const double tilt = -7;
    const Region brim = rotate(ellipse(Point{64, 47}, 46, 7.5), pivot, tilt);
    canvas.outlined(brim, felt, ink, inkWidth);
    const Region crown =
        rotate(polygon({{39, 46}, {41, 18}, {52, 13}, {64, 19}, {76, 13}, {87, 18}, {89, 46}}),
               pivot, tilt);
    canvas.outlined(crown, felt, ink, inkWidth);
    // The band is cut from a rectangle wider than the crown, so it ends exactly at the crown's
    // slanted sides.
    canvas.fill(intersect(crown, rotate(rect(30, 37, 98, 45), pivot, tilt)), hex(0xb8222e));
    // The card's centre follows the tilt of the hat, from (80, 33) to about (78.3, 31.1). The card
    // itself is then built upright there and turned by its own 14 degrees.
    const Point cardCentre = rotate(Point{80, 33}, pivot, tilt);
    const Region card = rotate(
        roundedRect(cardCentre.x - 5, cardCentre.y - 8, cardCentre.x + 5, cardCentre.y + 8, 1.5),
        cardCentre, 14);
    canvas.outlined(card, white, ink, 1.1);
    canvas.fill(rotate(polygon({{cardCentre.x, cardCentre.y - 4.5},
                                {cardCentre.x + 3, cardCentre.y},
                                {cardCentre.x, cardCentre.y + 4.5},
                                {cardCentre.x - 3, cardCentre.y}}),
                       cardCentre, 14),
                hex(0xd8202c));

    const Point eyeCentre{64, 68};
    EyeStyle eye{hex(0x3c6c3a)};
    eye.size = 5;
    eye.spacing = 24;
    eyes(canvas, mood, eyeCentre, eye);
    BrowStyle brow{moustache};
    brow.width = 3;
    brow.height = 10;
    brows(canvas, mood, eyeCentre, brow);
    nose(canvas, Point{64, 80}, skin);

    const Point mouthCentre{64, 92};
    // The calm face draws its own mouth and bypasses mouth(). The toothpick goes first so that the
    // lip line covers its inner end.
    if (mood == Mood::Normal) {
        // A sly, lopsided smirk with a toothpick in the corner.
        canvas.outlined(line(Point{72, 92}, Point{86, 86}, 1.6), hex(0xf0d890), ink, 0.6);
        canvas.fill(polyline(bezier(Point{55, 92}, Point{65, 96}, Point{74, 90}), 2.2), ink);
    } else {
        MouthStyle lips;
        lips.width = 19;
        lips.goldTooth = true;
        mouth(canvas, mood, mouthCentre, lips);
    }
    // A handlebar moustache, curled at the tips.
    for (int side = -1; side <= 1; side += 2) {
        // The ellipses tilt in opposite directions so both outer ends rise. Each curl is the outer
        // half of a small circle: 270 to 90 degrees passes through 180 on the left, -90 to 90
        // passes through 0 on the right.
        const Region lobe = unite(ellipse(Point{64 + side * 7.0, 86}, 8, 2.8, side * -10.0),
                                  polyline(arc(Point{64 + side * 15.0, 84.5}, 2.8, 2.8,
                                               side < 0 ? 270 : -90, side < 0 ? 90 : 90, 12),
                                           1.8));
        canvas.outlined(lobe, moustache, ink, 0.8);
    }
    if (mood == Mood::Mad) {
        // This mark sits beside the cheek, below the raised end of the wide brim.
        angerMark(canvas, Point{110, 72}, 7);
    }
    frame(canvas);
}

}  // namespace art
