#pragma once

#include "Raster.h"

// Parts every portrait shares. Coordinates are in a 128-unit square, y down;
// the features change with the mood so that the three faces of a contestant
// tell apart at a glance: open eyes and a small smile, closed laughing eyes
// and an open mouth, slanted lids, low brows and bared teeth.
namespace art {

enum class Mood { Normal, Happy, Mad };

// The outline colour and the usual outline width.
const Rgb ink = hex(0x2a1c1c);
const double inkWidth = 1.6;

// Calm blue-grey, warm gold and green with rays, or red with a jagged burst.
void background(Canvas& canvas, Mood mood);
// A dark border, so the portrait reads as one tile when stretched.
void frame(Canvas& canvas);

// An egg-shaped head: `top` above the centre, `bottom` below it.
Region headShape(Point centre, double halfWidth, double top, double bottom);
// Shoulders of a bust, from y = `top` to the bottom edge.
Region shoulders(double top, double halfWidth);

struct EyeStyle {
    Rgb iris;
    double size = 6;      // half height of an open eye
    double spacing = 26;  // centre to centre
    bool lashes = false;
    Rgb shadow = hex(0);  // eye shadow colour, used when shadowOpacity > 0
    double shadowOpacity = 0;
};
// `centre` lies between the eyes.
void eyes(Canvas& canvas, Mood mood, Point centre, const EyeStyle& style);

struct BrowStyle {
    Rgb colour;
    double width = 3;
    double length = 14;
    double spacing = 28;
    double height = 11;  // above the eye line
};
void brows(Canvas& canvas, Mood mood, Point eyeCentre, const BrowStyle& style);

struct MouthStyle {
    double width = 18;
    Rgb lips = ink;         // colour of the mouth line and rim
    double lipWidth = 2.2;  // thickness of that line
    bool fangs = false;
    bool goldTooth = false;
};
void mouth(Canvas& canvas, Mood mood, Point centre, const MouthStyle& style);

void nose(Canvas& canvas, Point tip, Rgb skin, double size = 4);
void ear(Canvas& canvas, Point centre, Rgb skin, double size = 8);
void blush(Canvas& canvas, Point centre, double spacing, Rgb colour, double opacity);
// The four-curve "throbbing vein" mark of comic anger.
void angerMark(Canvas& canvas, Point centre, double size);
// A five-point star.
Region star(Point centre, double outer, double inner, double angleDegrees = 0);

// Digits and pips, for the motifs on clothes and hats.
Region digitZero(Point centre, double height, double stroke);
Region digitOne(Point centre, double height, double stroke);
void die(Canvas& canvas, Point centre, double size, double angleDegrees, int pips, Rgb body,
         Rgb pip);

}  // namespace art
