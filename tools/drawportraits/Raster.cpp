/*
 * Rasterises shapes described by functions and writes the result as a PNG. A Region pairs a
 * bounding box with a point test, and the combining functions wrap existing tests in new ones
 * instead of producing pixels. Canvas::fill evaluates the test and a Paint at sample centres
 * inside the box and blends into an oversized RGB buffer. downsample() averages that buffer to the
 * final size, and its bytes suit writePng(). A box must enclose everything its test accepts,
 * because fill() crops whatever lies outside.
 */
#include "Raster.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <utility>

namespace art {

namespace {

const double pi = 3.14159265358979323846;

// The points must not be empty, as the first one seeds the box. The margin makes room for half the
// width of a stroke.
Box boundsOf(const std::vector<Point>& points, double margin) {
    Box box{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const Point& p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return Box{box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
}

Box unionOf(const Box& a, const Box& b) {
    return Box{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
}

// Projects p onto the line and clamps to the ends, so points beyond an end measure to that end.
// For a segment from (0, 0) to (10, 0) and p = (13, 4), t is cut from 1.3 to 1 and the distance is
// 5. Without the length check, coinciding ends would divide by zero.
double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0;
    if (lengthSquared > 0) {
        t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    }
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Clamping happens before the narrowing cast, which would otherwise wrap. The limits are long
// because lround returns long and std::clamp needs a single type.
unsigned char channel(double value) {
    return static_cast<unsigned char>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

// Takes 0xRRGGBB and ignores higher bits: 0xf2b640 gives 242, 182, 64.
Rgb hex(unsigned value) {
    return Rgb{static_cast<unsigned char>((value >> 16) & 0xff),
               static_cast<unsigned char>((value >> 8) & 0xff),
               static_cast<unsigned char>(value & 0xff)};
}

// The bytes are promoted to int before subtracting, so falling channels work too: from 200 to 100
// at t = 0.25 gives 175.
Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb{channel(a.r + (b.r - a.r) * t), channel(a.g + (b.g - a.g) * t),
               channel(a.b + (b.b - a.b) * t)};
}

Region ellipse(Point centre, double rx, double ry, double angleDegrees) {
    const double c = std::cos(angleDegrees * pi / 180);
    const double s = std::sin(angleDegrees * pi / 180);
    // A square box of the larger radius holds the ellipse at any angle. For a flat shape it is
    // roomier than needed, which only costs extra tests.
    const double reach = std::max(rx, ry);
    return Region{Box{centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach},
                  [=](Point p) {
                      const double dx = p.x - centre.x;
                      const double dy = p.y - centre.y;
                      // Turns the offset back into the ellipse's own axes and scales it to a unit
                      // circle.
                      const double u = (dx * c + dy * s) / rx;
                      const double v = (-dx * s + dy * c) / ry;
                      return u * u + v * v <= 1;
                  }};
}

Region circle(Point centre, double radius) {
    return ellipse(centre, radius, radius);
}

Region rect(double left, double top, double right, double bottom) {
    return Region{Box{left, top, right, bottom}, [=](Point p) {
                      return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
                  }};
}

Region roundedRect(double left, double top, double right, double bottom, double radius) {
    return Region{Box{left, top, right, bottom}, [=](Point p) {
                      // Finds the nearest point of the rectangle shrunk by the radius, which
                      // rounds the corners: with sides 0 to 10 and radius 3, the corner (0, 0) is
                      // 4.24 from (3, 3) and stays outside. The radius may not exceed half the
                      // shorter side, or the clamp limits cross.
                      const double nx = std::clamp(p.x, left + radius, right - radius);
                      const double ny = std::clamp(p.y, top + radius, bottom - radius);
                      return std::hypot(p.x - nx, p.y - ny) <= radius;
                  }};
}

Region polygon(std::vector<Point> points) {
    // The box has to be computed before the points are moved into the lambda.
    const Box box = boundsOf(points, 0);
    return Region{box, [points = std::move(points)](Point p) {
                      bool inside = false;
                      const size_t n = points.size();
                      // Even-odd rule: each edge crossed by a ray from p towards +x flips the
                      // state. Starting j at the last point closes the outline without repeating
                      // the first.
                      for (size_t i = 0, j = n - 1; i < n; j = i++) {
                          const Point& a = points[i];
                          const Point& b = points[j];
                          // The first condition holds only if the edge's ends lie on different
                          // sides of p.y, so level edges are skipped and the division never has a
                          // zero height.
                          if ((a.y > p.y) != (b.y > p.y) &&
                              p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                              inside = !inside;
                          }
                      }
                      return inside;
                  }};
}

Region line(Point a, Point b, double width) {
    return polyline({a, b}, width);
}

Region polyline(std::vector<Point> points, double width) {
    const double half = width / 2;
    const Box box = boundsOf(points, half);
    return Region{box, [points = std::move(points), half](Point p) {
                      // A single point has no segment for the loop below and becomes a round dot.
                      if (points.size() == 1) {
                          return std::hypot(p.x - points[0].x, p.y - points[0].y) <= half;
                      }
                      for (size_t i = 1; i < points.size(); ++i) {
                          // Measuring distance to whole segments gives the stroke round ends and
                          // round joints.
                          if (distanceToSegment(p, points[i - 1], points[i]) <= half) {
                              return true;
                          }
                      }
                      return false;
                  }};
}

Region halfPlane(Point a, Point b) {
    // Large but finite, because fill() converts the scaled edges to int; at 16 samples per unit
    // this becomes 16 million.
    const double huge = 1e6;
    return Region{Box{-huge, -huge, huge, huge}, [=](Point p) {
                      // The sign of the cross product picks the side. Going from (0, 0) to (1, 0),
                      // the points with y <= 0 are inside, which is above the line on screen.
                      return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) <= 0;
                  }};
}

Region unite(Region a, Region b) {
    const Box box = unionOf(a.box, b.box);
    return Region{box, [a = std::move(a.contains), b = std::move(b.contains)](Point p) {
                      return a(p) || b(p);
                  }};
}

Region intersect(Region a, Region b) {
    const Box box{std::max(a.box.left, b.box.left), std::max(a.box.top, b.box.top),
                  std::min(a.box.right, b.box.right), std::min(a.box.bottom, b.box.bottom)};
    // Regions that do not overlap may give a box with right below left; fill() then visits no
    // samples or only ones this test rejects.
    return Region{box, [a = std::move(a.contains), b = std::move(b.contains)](Point p) {
                      return a(p) && b(p);
                  }};
}

Region subtract(Region a, Region b) {
    // Cutting away can only shrink a, so its box still fits.
    const Box box = a.box;
    return Region{box, [a = std::move(a.contains), b = std::move(b.contains)](Point p) {
                      return a(p) && !b(p);
                  }};
}

Region dilate(Region r, double width) {
    // Sixteen shifted copies and the original: close enough to a true
    // Minkowski sum for outlines a few pixels wide.
    std::vector<Point> offsets;
    // The directions are 22.5 degrees apart and come in opposite pairs, so adding an offset to the
    // point below covers the same set as subtracting it.
    for (int i = 0; i < 16; ++i) {
        offsets.push_back(Point{width * std::cos(i * pi / 8), width * std::sin(i * pi / 8)});
    }
    const Box box{r.box.left - width, r.box.top - width, r.box.right + width, r.box.bottom + width};
    return Region{box, [inside = std::move(r.contains), offsets](Point p) {
                      if (inside(p)) {
                          return true;
                      }
                      // A point outside costs 17 calls of the inner test, so nested dilations
                      // multiply the work.
                      for (const Point& o : offsets) {
                          if (inside(Point{p.x + o.x, p.y + o.y})) {
                              return true;
                          }
                      }
                      return false;
                  }};
}

Region translate(Region r, double dx, double dy) {
    const Box box{r.box.left + dx, r.box.top + dy, r.box.right + dx, r.box.bottom + dy};
    return Region{box, [inside = std::move(r.contains), dx, dy](Point p) {
                      // The box moves forwards, while the queried point moves back into the
                      // original's coordinates.
                      return inside(Point{p.x - dx, p.y - dy});
                  }};
}

Point rotate(Point p, Point pivot, double angleDegrees) {
    const double c = std::cos(angleDegrees * pi / 180);
    const double s = std::sin(angleDegrees * pi / 180);
    const double dx = p.x - pivot.x;
    const double dy = p.y - pivot.y;
    // With y down, positive angles turn clockwise on screen: (1, 0) turned by 90 degrees about the
    // origin lands at (0, 1), below it.
    return Point{pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c};
}

Region rotate(Region r, Point pivot, double angleDegrees) {
    const std::vector<Point> corners{rotate(Point{r.box.left, r.box.top}, pivot, angleDegrees),
                                     rotate(Point{r.box.right, r.box.top}, pivot, angleDegrees),
                                     rotate(Point{r.box.left, r.box.bottom}, pivot, angleDegrees),
                                     rotate(Point{r.box.right, r.box.bottom}, pivot, angleDegrees)};
    // The upright box round the four turned corners encloses the turned shape, though often
    // loosely.
    return Region{boundsOf(corners, 0),
                  [inside = std::move(r.contains), pivot, angleDegrees](Point p) {
                      return inside(rotate(p, pivot, -angleDegrees));
                  }};
}

std::vector<Point> arc(Point centre, double rx, double ry, double fromDegrees, double toDegrees,
                       int steps) {
    std::vector<Point> points;
    // Yields steps + 1 points including both ends; steps must be at least 1. Angle 0 is right, 90
    // is the bottom and 270 the top. Angles may pass 360: the icon's hook runs from 165 to 380, a
    // sweep of 215 degrees.
    for (int i = 0; i <= steps; ++i) {
        const double a = (fromDegrees + (toDegrees - fromDegrees) * i / steps) * pi / 180;
        points.push_back(Point{centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return points;
}

std::vector<Point> bezier(Point p0, Point p1, Point p2, int steps) {
    std::vector<Point> points;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double u = 1 - t;
        // The curve starts at p0 and ends at p2 but is only pulled towards p1, with weights 0.25,
        // 0.5 and 0.25 halfway.
        points.push_back(Point{u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                               u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
    }
    return points;
}

std::vector<Point> bezier(Point p0, Point p1, Point p2, Point p3, int steps) {
    std::vector<Point> points;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double u = 1 - t;
        const double a = u * u * u;
        const double b = 3 * u * u * t;
        const double c = 3 * u * t * t;
        const double d = t * t * t;
        // The four weights add up to 1; halfway they are 0.125, 0.375, 0.375 and 0.125.
        points.push_back(Point{a * p0.x + b * p1.x + c * p2.x + d * p3.x,
                               a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
    return points;
}

std::vector<Point> join(std::vector<Point> a, const std::vector<Point>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Paint verticalGradient(Rgb top, Rgb bottom, double y0, double y1) {
    // Beyond y0 and y1 the end colours continue. The two must differ, since their difference is
    // the divisor.
    return [=](Point p) { return mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0, 1.0)); };
}

Paint radialGradient(Rgb inner, Rgb outer, Point centre, double radius) {
    return [=](Point p) {
        const double d = std::hypot(p.x - centre.x, p.y - centre.y) / radius;
        return mix(inner, outer, std::clamp(d, 0.0, 1.0));
    };
}

// The buffer starts black. Its size uses samples_, so samples_ has to be declared before rgb_ in
// the class. With 256 pixels and a supersample of 4, a side has 1024 samples and the buffer
// 3145728 bytes.
Canvas::Canvas(int pixels, double units, int supersample)
    : pixels_(pixels), units_(units), supersample_(supersample), samples_(pixels * supersample),
      rgb_(static_cast<size_t>(samples_) * samples_ * 3, 0) {}

void Canvas::fill(const Region& region, Rgb colour, double opacity) {
    fill(
        region, [colour](Point) { return colour; }, opacity);
}

void Canvas::fill(const Region& region, const Paint& paint, double opacity) {
    const double scale = samples_ / units_;
    // Limits the box to the canvas, so shapes may hang over the edges. The lower bounds are
    // inclusive, the upper ones exclusive.
    const int x0 = std::max(0, static_cast<int>(std::floor(region.box.left * scale)));
    const int y0 = std::max(0, static_cast<int>(std::floor(region.box.top * scale)));
    const int x1 = std::min(samples_, static_cast<int>(std::ceil(region.box.right * scale)) + 1);
    const int y1 = std::min(samples_, static_cast<int>(std::ceil(region.box.bottom * scale)) + 1);
    for (int j = y0; j < y1; ++j) {
        for (int i = x0; i < x1; ++i) {
            // Tests the middle of each sample, converted back to drawing units.
            const Point p{(i + 0.5) / scale, (j + 0.5) / scale};
            if (!region.contains(p)) {
                continue;
            }
            unsigned char* dst = &rgb_[(static_cast<size_t>(j) * samples_ + i) * 3];
            // Blends over what is already there, so the order of calls matters; an opacity of 1
            // replaces the old colour.
            const Rgb c = mix(Rgb{dst[0], dst[1], dst[2]}, paint(p), opacity);
            dst[0] = c.r;
            dst[1] = c.g;
            dst[2] = c.b;
        }
    }
}

void Canvas::outlined(const Region& region, Rgb colour, Rgb ink, double inkWidth) {
    // The widened shape goes first and the fill covers its middle, so the ink lies outside the
    // region and does not eat into it.
    fill(dilate(region, inkWidth), ink);
    fill(region, colour);
}

std::vector<unsigned char> Canvas::downsample() const {
    std::vector<unsigned char> out(static_cast<size_t>(pixels_) * pixels_ * 3);
    const int area = supersample_ * supersample_;
    for (int y = 0; y < pixels_; ++y) {
        for (int x = 0; x < pixels_; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int j = 0; j < supersample_; ++j) {
                    for (int i = 0; i < supersample_; ++i) {
                        const size_t sy = static_cast<size_t>(y) * supersample_ + j;
                        const size_t sx = static_cast<size_t>(x) * supersample_ + i;
                        sum += rgb_[(sy * samples_ + sx) * 3 + c];
                    }
                }
                // Adding half the area rounds to nearest: with 16 samples, a sum of 40 gives 48 /
                // 16 = 3.
                out[(static_cast<size_t>(y) * pixels_ + x) * 3 + c] =
                    static_cast<unsigned char>((sum + area / 2) / area);
            }
        }
    }
    return out;
}

namespace {

// Only trivially destructible locals live here, as libpng leaves by longjmp.
bool writeRows(png_structp png, png_infop info, FILE* file, int size, png_bytepp rows) {
    // An error in a libpng call below jumps back here with a nonzero value, so this must precede
    // them.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Level 9 trades time for the smallest zlib output; the pixels are unaffected.
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool writePng(const std::string& path, int size, const std::vector<unsigned char>& rgb,
              std::string& error) {
    // Opening truncates an existing file, so a later failure does not bring the old image back.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // info stays null if png is null, so the single check before writeRows() covers both.
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // These pointers refer into rgb, which must hold size * size * 3 bytes.
    std::vector<png_bytep> rows;
    for (int y = 0; y < size; ++y) {
        // libpng's row type is not const, though writing only reads it.
        rows.push_back(const_cast<png_bytep>(&rgb[static_cast<size_t>(y) * size * 3]));
    }
    const bool ok = info != nullptr && writeRows(png, info, file, size, rows.data());
    png_destroy_write_struct(&png, &info);
    // fclose() stands first so the file is closed even when ok is false. Its result matters too,
    // as buffered data may fail to reach the disk only now.
    if (std::fclose(file) != 0 || !ok) {
        error = "failed writing " + path;
        return false;
    }
    return true;
}

}  // namespace art
