#pragma once

#include <functional>
#include <string>
#include <vector>

// A tiny supersampling rasteriser for the portraits. Shapes are hard-edged
// inside tests in portrait units (y down, 0..units across); the canvas samples
// them on a grid several times finer than the output and box-filters it down,
// which gives smooth edges while every output pixel stays fully opaque.
namespace art {

struct Point {
    double x;
    double y;
};

struct Rgb {
    unsigned char r;
    unsigned char g;
    unsigned char b;
};

// 0xRRGGBB to a colour.
Rgb hex(unsigned value);
// Linear mix: t = 0 gives a, t = 1 gives b.
Rgb mix(Rgb a, Rgb b, double t);

struct Box {
    double left;
    double top;
    double right;
    double bottom;
};

// A filled area: where it can be, and whether a point is inside.
struct Region {
    Box box;
    std::function<bool(Point)> contains;
};

Region ellipse(Point centre, double rx, double ry, double angleDegrees = 0);
Region circle(Point centre, double radius);
Region rect(double left, double top, double right, double bottom);
Region roundedRect(double left, double top, double right, double bottom, double radius);
// Even-odd fill, so a path may cross itself.
Region polygon(std::vector<Point> points);
// A thick segment with round ends.
Region line(Point a, Point b, double width);
// Thick segments through all points with round joins.
Region polyline(std::vector<Point> points, double width);
// Everything on the left of the directed line a -> b (y down, so "left" is
// counter-clockwise on screen).
Region halfPlane(Point a, Point b);

Region unite(Region a, Region b);
Region intersect(Region a, Region b);
Region subtract(Region a, Region b);
// The region grown by about `width` in every direction; used for outlines.
Region dilate(Region r, double width);
Region translate(Region r, double dx, double dy);
// The region turned about `pivot`; positive angles turn clockwise on screen.
Region rotate(Region r, Point pivot, double angleDegrees);
Point rotate(Point p, Point pivot, double angleDegrees);

// Points along curves, for polygons and polylines. Angles in degrees, 0 to the
// right and 90 downwards.
std::vector<Point> arc(Point centre, double rx, double ry, double fromDegrees, double toDegrees,
                       int steps = 24);
std::vector<Point> bezier(Point p0, Point p1, Point p2, int steps = 20);
std::vector<Point> bezier(Point p0, Point p1, Point p2, Point p3, int steps = 24);
// Appends b to a (for building outlines out of several curves).
std::vector<Point> join(std::vector<Point> a, const std::vector<Point>& b);

using Paint = std::function<Rgb(Point)>;
Paint verticalGradient(Rgb top, Rgb bottom, double y0, double y1);
Paint radialGradient(Rgb inner, Rgb outer, Point centre, double radius);

class Canvas {
public:
    // `pixels` output pixels square showing `units` portrait units, sampled
    // `supersample` times per pixel in each direction.
    Canvas(int pixels, double units, int supersample);

    void fill(const Region& region, Rgb colour, double opacity = 1.0);
    void fill(const Region& region, const Paint& paint, double opacity = 1.0);
    // The region in `colour` with a band of `ink` around it.
    void outlined(const Region& region, Rgb colour, Rgb ink, double inkWidth);

    int pixels() const { return pixels_; }
    double units() const { return units_; }
    // Box-filtered down to pixels x pixels, RGB rows top first.
    std::vector<unsigned char> downsample() const;

private:
    int pixels_;
    double units_;
    int supersample_;
    int samples_;
    std::vector<unsigned char> rgb_;
};

// Writes 8-bit truecolour, non-interlaced, with no time stamp, so the same
// pixels always give the same bytes. Returns false and fills `error` on failure.
bool writePng(const std::string& path, int size, const std::vector<unsigned char>& rgb,
              std::string& error);

}  // namespace art
