/*
 * Paints four cartoon busts, each in a single call that takes the canvas and a mood. Each call
 * works from back to front: the backdrop first, then clothes and neck, the head, the front hair
 * and the features, and the border last, since later shapes cover earlier ones. The mood goes on
 * to the shared backdrop, eye, brow and mouth painters. Coordinates are fixed numbers for a canvas
 * 128 units wide with the face centred on x 64, and nothing is kept between calls.
 */
#include "Portraits.h"

namespace art {

namespace {

const Rgb white = hex(0xffffff);

// Neck and bare shoulders line up the same way on every bust.
void neck(Canvas& canvas, Rgb skin) {
    // Call this after the clothes and before the head. The block runs from y 84 to 110, so its
    // foot overlaps the clothes, which start at 104 or 106, and the chin, down to about y 100,
    // hides its top.
    canvas.outlined(rect(55, 84, 73, 110), mix(skin, ink, 0.12), ink, inkWidth);
}

}  // namespace

void drawVampireBoy(Canvas& canvas, Mood mood) {
    const Rgb skin = hex(0xe3e8ee);
    const Rgb cape = hex(0x1f1a2a);
    const Rgb lining = hex(0xb8142e);
    const Rgb hair = hex(0x17151f);
    background(canvas, mood);

    // The high collar stands up behind the head, red inside.
    const Region collar = polygon({{0, 128},
                                   {6, 96},
                                   {16, 58},
                                   {42, 98},
                                   {64, 104},
                                   {86, 98},
                                   {112, 58},
                                   {122, 96},
                                   {128, 128}});
    canvas.outlined(collar, cape, ink, inkWidth);
    canvas.fill(polygon({{13, 104}, {18, 70}, {40, 102}}), lining);
    canvas.fill(polygon({{115, 104}, {110, 70}, {88, 102}}), lining);
    canvas.outlined(shoulders(104, 50), cape, ink, inkWidth);
    canvas.outlined(polygon({{50, 104}, {78, 104}, {64, 128}}), white, ink, 1.2);
    neck(canvas, skin);
    // The stud reaches y 111.6, just past the foot of the neck at 110, so it has to follow the
    // neck or be mostly hidden.
    canvas.outlined(circle(Point{64, 108}, 3.6), lining, ink, 1.2);

    // Pointed ears.
    for (int side = -1; side <= 1; side += 2) {
        // The tips land at x 25 and 103. The upper root, 26 from the middle, lies inside the
        // head's half width of 29, so the head painted next hides the join.
        canvas.outlined(
            polygon({{64 + side * 26.0, 58}, {64 + side * 39.0, 50}, {64 + side * 28.0, 78}}), skin,
            ink, inkWidth);
    }
    canvas.outlined(headShape(Point{64, 62}, 29, 34, 38), skin, ink, inkWidth);

    // Slicked back, with a sharp widow's peak.
    const Region slick =
        polygon(join(arc(Point{64, 62}, 31.5, 38, 180, 360, 40),
                     {{95, 62}, {91, 46}, {79, 39}, {64, 53}, {49, 39}, {37, 46}, {33, 62}}));
    // The arc runs over the crown from left to right and the listed points come back from right to
    // left, so the outline doesn't cross itself. It stands 4 units above the skull, and the peak
    // dips to y 53.
    canvas.outlined(slick, hair, ink, inkWidth);
    for (int side = -1; side <= 1; side += 2) {
        canvas.fill(polyline(bezier(Point{64 + side * 4.0, 44}, Point{64 + side * 10.0, 32},
                                    Point{64 + side * 24.0, 30}),
                             1.4),
                    hex(0x4c4a6a));
    }

    const Point eyeCentre{64, 65};
    EyeStyle eye{hex(0xc8162e)};
    eye.size = 5.5;
    eye.spacing = 24;
    eye.shadow = hex(0x8e74a8);
    // eyes() paints the shadow only at an opacity above zero, so the colour needs this to show.
    eye.shadowOpacity = 0.45;
    eyes(canvas, mood, eyeCentre, eye);
    BrowStyle brow{hair};
    brow.width = 2.4;
    brow.spacing = 26;
    brow.length = 12;
    brow.height = 10;
    brows(canvas, mood, eyeCentre, brow);
    nose(canvas, Point{64, 76}, skin);
    MouthStyle lips;
    lips.width = 17;
    lips.fangs = true;
    mouth(canvas, mood, Point{64, 86}, lips);
    if (mood == Mood::Happy) {
        blush(canvas, Point{64, 79}, 36, hex(0xe88aa6), 0.4);
    }
    if (mood == Mood::Mad) {
        angerMark(canvas, Point{106, 22}, 8);
    }
    frame(canvas);
}

void drawFreckleLad(Canvas& canvas, Mood mood) {
    const Rgb skin = hex(0xf7c9a2);
    const Rgb hair = hex(0xe0661f);
    const Rgb hairShade = hex(0xb2480f);
    background(canvas, mood);

    // Striped T-shirt.
    const Region shirt = shoulders(104, 52);
    canvas.outlined(shirt, hex(0x3d9a4a), ink, inkWidth);
    // Two bands result, at y 111 to 115 and 120 to 124, since the next would start at 129. Cutting
    // them to the shirt keeps them off the background.
    for (double y = 111; y < 128; y += 9) {
        canvas.fill(intersect(shirt, rect(0, y, 128, y + 4)), hex(0xf1d04a));
    }
    neck(canvas, skin);
    canvas.outlined(subtract(ellipse(Point{64, 104}, 12, 6), rect(0, 0, 128, 104)), hex(0x2f7d3a),
                    ink, 1.2);

    // Both ears are centred 29 units from x 64, exactly the head's half width, so the head covers
    // their inner halves.
    ear(canvas, Point{35, 68}, skin);
    ear(canvas, Point{93, 68}, skin);
    canvas.outlined(headShape(Point{64, 64}, 29, 33, 36), skin, ink, inkWidth);

    // A mop of ginger curls with a ragged fringe.
    Region mop = ellipse(Point{64, 40}, 33, 19);
    // Nine curls stand 8 units apart from x 32 to 96. Odd ones sit 3 lower, and the two at the
    // ends 8 lower, at y 52, to round off the sides.
    for (int i = 0; i <= 8; ++i) {
        const double x = 32 + i * 8;
        mop = unite(mop, circle(Point{x, 44 + (i % 2) * 3.0 + (i == 0 || i == 8 ? 8 : 0)}, 7));
    }
    mop = unite(mop, polygon({{31, 56},
                              {34, 40},
                              {94, 40},
                              {97, 56},
                              {90, 50},
                              {84, 56},
                              {77, 49},
                              {70, 56},
                              {63, 49},
                              {56, 56},
                              {49, 49},
                              {42, 56},
                              {37, 50}}));
    mop = unite(mop, polyline(bezier(Point{66, 24}, Point{70, 14}, Point{78, 16}), 3.2));
    // Cap, curls, fringe and the stray lock are united first so that one ink line runs round them
    // all; outlined one by one, they would show lines across the hair.
    canvas.outlined(mop, hair, ink, inkWidth);
    for (int i = 0; i < 5; ++i) {
        const double x = 42 + i * 11;
        canvas.fill(polyline(bezier(Point{x, 30}, Point{x + 4, 36}, Point{x + 1, 44}), 1.3),
                    hairShade);
    }

    const Point eyeCentre{64, 67};
    EyeStyle eye{hex(0x2f8a3c)};
    eye.size = 5.5;
    eye.spacing = 24;
    eyes(canvas, mood, eyeCentre, eye);
    BrowStyle brow{hairShade};
    brow.width = 2.8;
    brow.height = 10.5;
    brows(canvas, mood, eyeCentre, brow);

    // Freckles over the nose and both cheeks.
    const Point freckles[] = {{45, 77}, {49, 80}, {44, 82}, {50, 75}, {53, 81},
                              {57, 74}, {61, 73}, {67, 73}, {71, 74}};
    for (const Point& f : freckles) {
        canvas.fill(circle(f, 1.1), hex(0xb8652e));
        // Each freckle gets a partner on the other side, half a unit lower. Those with x up to 56
        // also move 0.8 outwards, so the cheeks don't match exactly: (45, 77) gives (83.8, 77.5),
        // while (57, 74) gives (71, 74.5).
        canvas.fill(circle(Point{128 - f.x + (f.x > 56 ? 0 : 0.8), f.y + 0.5}, 1.1), hex(0xb8652e));
    }
    canvas.outlined(ellipse(Point{64, 77}, 3.4, 2.8), mix(skin, hex(0xe08060), 0.35), ink, 1.1);
    MouthStyle lips;
    lips.width = 17;
    mouth(canvas, mood, Point{64, 88}, lips);
    if (mood == Mood::Happy) {
        blush(canvas, Point{64, 80}, 38, hex(0xf07a6a), 0.45);
    }
    if (mood == Mood::Mad) {
        angerMark(canvas, Point{106, 22}, 8);
    }
    frame(canvas);
}

void drawGothicGirl(Canvas& canvas, Mood mood) {
    const Rgb skin = hex(0xf4e8ee);
    const Rgb hair = hex(0x16141c);
    const Rgb dress = hex(0x1d1a24);
    const Rgb violet = hex(0x7b3fa6);
    background(canvas, mood);

    // Long straight hair falls behind the shoulders.
    canvas.outlined(roundedRect(25, 24, 103, 122, 24), hair, ink, inkWidth);
    const Region gown = shoulders(106, 48);
    canvas.outlined(gown, dress, ink, inkWidth);
    canvas.fill(intersect(gown, polyline(arc(Point{64, 100}, 20, 14, 20, 160, 24), 2.6)), violet);
    neck(canvas, skin);
    // The choker has the neck's width and must follow it. The chin painted later comes down to y
    // 99 and covers part of the band, while the pendant, from 99.7 down, stays clear.
    canvas.fill(rect(55, 97, 73, 101), hair);
    canvas.outlined(circle(Point{64, 102.5}, 2.8), hex(0xa540d8), ink, 1.1);

    canvas.outlined(headShape(Point{64, 63}, 27, 33, 36), skin, ink, inkWidth);

    // Blunt bangs and two side curtains.
    Region bangs = polygon(join(arc(Point{64, 63}, 29.5, 36, 180, 360, 40),
                                {{93.5, 63}, {90, 52}, {38, 52}, {34.5, 63}}));
    for (int side = -1; side <= 1; side += 2) {
        // Each curtain joins the bangs before they are outlined, so no ink line parts them, and it
        // hangs to y 116 in front of both face and gown.
        bangs = unite(bangs, polygon({{64 + side * 32.0, 48},
                                      {64 + side * 25.0, 52},
                                      {64 + side * 26.0, 80},
                                      {64 + side * 23.0, 112},
                                      {64 + side * 38.0, 116},
                                      {64 + side * 36.0, 80}}));
    }
    canvas.outlined(bangs, hair, ink, inkWidth);
    canvas.fill(polyline(arc(Point{64, 63}, 24, 30, 215, 255, 12), 1.6), hex(0x4a4060));

    const Point eyeCentre{64, 67};
    EyeStyle eye{hex(0x5a2a7e)};
    eye.size = 5.4;
    eye.spacing = 23;
    eye.lashes = true;
    eye.shadow = hex(0x8a3fbf);
    eye.shadowOpacity = 0.6;
    eyes(canvas, mood, eyeCentre, eye);
    BrowStyle brow{hair};
    brow.width = 2;
    brow.spacing = 24;
    brow.length = 11;
    brow.height = 11;
    brows(canvas, mood, eyeCentre, brow);
    nose(canvas, Point{64, 77}, skin, 3);

    MouthStyle lips;
    lips.width = 13;
    lips.lips = hex(0x4a0f36);
    lips.lipWidth = 3.2;
    const Point mouthCentre{64, 86};
    if (mood == Mood::Normal) {
        // A fuller lower lip for the calm face only. It goes down before mouth() so that the mouth
        // line is drawn across it.
        canvas.fill(ellipse(Point{64, 88}, 4.2, 2.2), lips.lips);
    }
    mouth(canvas, mood, mouthCentre, lips);
    if (mood == Mood::Mad) {
        angerMark(canvas, Point{106, 22}, 8);
    }
    frame(canvas);
}

void drawRibbonLass(Canvas& canvas, Mood mood) {
    const Rgb skin = hex(0xfcd6ba);
    const Rgb hair = hex(0x8c4a20);
    const Rgb hairShade = hex(0x5e2e12);
    const Rgb ribbon = hex(0xe8305c);
    const Rgb ribbonShade = hex(0xa8153a);
    background(canvas, mood);

    // Shoulder-length hair curling out at the ends.
    const Region backHair = unite(ellipse(Point{64, 64}, 38, 42),
                                  unite(circle(Point{31, 100}, 10), circle(Point{97, 100}, 10)));
    canvas.outlined(backHair, hair, ink, inkWidth);
    canvas.outlined(shoulders(106, 48), hex(0xf07aa2), ink, inkWidth);
    neck(canvas, skin);
    for (int side = -1; side <= 1; side += 2) {
        canvas.outlined(ellipse(Point{64 + side * 8.0, 108}, 10, 5.5, side * 12.0), white, ink,
                        1.2);
    }

    canvas.outlined(headShape(Point{64, 64}, 28, 33, 36), skin, ink, inkWidth);
    const Region fringe =
        polygon(join(arc(Point{64, 64}, 30.5, 36, 180, 360, 40),
                     join(bezier(Point{94.5, 64}, Point{90, 44}, Point{68, 44}, Point{58, 55}),
                          bezier(Point{58, 55}, Point{52, 44}, Point{40, 44}, Point{33.5, 64}))));
    // The two lower curves meet at (58, 55), left of the face's middle, which makes the parting.
    // They run right to left to close the crown's arc without crossing it.
    canvas.outlined(fringe, hair, ink, inkWidth);
    canvas.fill(polyline(bezier(Point{72, 32}, Point{84, 34}, Point{88, 46}), 1.5), hairShade);

    // The big bow, spotted, on top.
    for (int side = -1; side <= 1; side += 2) {
        const Region loop = ellipse(Point{64 + side * 17.0, 21}, 17, 10.5, side * 18.0);
        canvas.outlined(loop, ribbon, ink, inkWidth);
        canvas.fill(polyline({{64 + side * 6.0, 22}, {64 + side * 24.0, 16}}, 1.5), ribbonShade);
        canvas.fill(polyline({{64 + side * 6.0, 24}, {64 + side * 22.0, 28}}, 1.5), ribbonShade);
        canvas.fill(intersect(loop, circle(Point{64 + side * 25.0, 20}, 2.4)), white);
        canvas.fill(intersect(loop, circle(Point{64 + side * 16.0, 14}, 2)), white);
    }
    canvas.outlined(roundedRect(58, 15, 70, 29, 4), ribbonShade, ink, inkWidth);

    const Point eyeCentre{64, 68};
    EyeStyle eye{hex(0x3a6fd0)};
    eye.size = 6.2;
    eye.spacing = 24;
    eye.lashes = true;
    eyes(canvas, mood, eyeCentre, eye);
    BrowStyle brow{hairShade};
    brow.width = 2;
    brow.length = 11;
    brow.spacing = 26;
    brow.height = 12;
    brows(canvas, mood, eyeCentre, brow);
    nose(canvas, Point{64, 78}, skin, 3);
    blush(canvas, Point{64, 81}, 38, hex(0xf26a8a), mood == Mood::Happy ? 0.6 : 0.35);
    MouthStyle lips;
    lips.width = 14;
    lips.lips = hex(0x8a2a3a);
    mouth(canvas, mood, Point{64, 88}, lips);
    if (mood == Mood::Mad) {
        // The mark sits lower and is smaller than on the other busts, as the bow reaches to about
        // x 97, near the usual spot at (106, 22).
        angerMark(canvas, Point{110, 46}, 7);
    }
    frame(canvas);
}

}  // namespace art
