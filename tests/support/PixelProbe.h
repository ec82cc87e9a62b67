#pragma once

#include <functional>
#include <string>
#include <vector>

// Reading back what landed in the test window. The window is 800 x 600, so a
// virtual unit is one pixel, and like the virtual space glReadPixels counts
// rows from the bottom.

struct Rgb {
    int r;
    int g;
    int b;
};

// Clears the back buffer to black, runs paint, waits for the GL to finish.
void renderWith(const std::function<void()>& paint);
// The same with the whole screen tree as paint.
void renderRoot();

Rgb readPixel(int x, int y);
// The box's pixels as packed RGB bytes, bottom row first.
std::vector<unsigned char> readBlock(int x, int y, int width, int height);

// Collects every failing probe instead of stopping at the first, and saves
// the frame as a PNG when any probe failed (name.png in the artifacts folder).
class PixelProbe {
public:
    explicit PixelProbe(std::string name);
    // Per-channel tolerance out of 255.
    void expect(int x, int y, Rgb expected, int tolerance = 3);
    void expectNot(int x, int y, Rgb unexpected, int tolerance = 3);
    // Empty when every probe passed; one line per failure otherwise.
    std::string failures();

private:
    std::string name_;
    std::vector<std::string> lines_;
};

// Writes the current back buffer as a PNG; returns the path written.
std::string saveFrame(const std::string& name);

// The number of pixels in the box [x0, x1) x [y0, y1) that differ from the
// background colour by more than tolerance in any channel.
int countPixelsNot(int x0, int y0, int x1, int y1, Rgb background, int tolerance = 8);

// Smallest box holding every pixel that differs from background; false when
// there is none.
struct PixelBox {
    int x0;
    int y0;
    int x1;  // exclusive
    int y1;  // exclusive
};
bool inkBox(Rgb background, PixelBox* box, int tolerance = 8);
