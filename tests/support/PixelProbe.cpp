/*
 * Draws a frame into the back buffer and reads it back as RGB bytes, to be compared with expected
 * colours or saved as a PNG. A test first paints through renderWith or renderRoot, which do not
 * swap buffers, so the frame stays where the readers look for it. PixelProbe gathers mismatches as
 * text and saves the picture only when asked for its failures, while the counting and box
 * functions scan a copy of the whole frame. All of it needs a current GL context.
 */
#include "support/PixelProbe.h"

#include <GL/glut.h>
#include <png.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include "app/Frame.h"

namespace {
// The whole-frame readers take both their buffer size and their pixel offsets from these, so they
// must match the window.
const int kWidth = 800;
const int kHeight = 600;

std::vector<unsigned char> readFrame() {
    std::vector<unsigned char> pixels(kWidth * kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The tolerance is inclusive and applies to each channel alone: with 3, a grey of 191 matches 188
// to 194.
bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string describe(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// An unset or empty variable selects the fallback folder. The result of mkdir is ignored because
// the folder may already exist; if it cannot be made, saveFrame finds out when it opens the file.
std::string artifactsDir() {
    const char* dir = std::getenv("TELLWICK_ARTIFACTS");
    std::string path = dir != nullptr && *dir != '\0' ? dir : "/tmp/tellwick-test-artifacts";
    mkdir(path.c_str(), 0755);
    return path;
}
}  // namespace

void renderWith(const std::function<void()>& paint) {
    glClear(GL_COLOR_BUFFER_BIT);
    paint();
    glFinish();
}

void renderRoot() {
    renderWith(drawRoot);
}

Rgb readPixel(int x, int y) {
    unsigned char px[3] = {0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, px);
    return Rgb{px[0], px[1], px[2]};
}

std::vector<unsigned char> readBlock(int x, int y, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    // Rows must be packed to fit the vector. Under GL's default alignment of 4, a block 5 pixels
    // wide would take 16 bytes a row instead of 15 and overrun it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

PixelProbe::PixelProbe(std::string name) : name_(std::move(name)) {}

void PixelProbe::expect(int x, int y, Rgb expected, int tolerance) {
    Rgb observed = readPixel(x, y);
    if (!near(observed, expected, tolerance)) {
        lines_.push_back("at (" + std::to_string(x) + ", " + std::to_string(y) + ") expected " +
                         describe(expected) + " observed " + describe(observed));
    }
}

void PixelProbe::expectNot(int x, int y, Rgb unexpected, int tolerance) {
    Rgb observed = readPixel(x, y);
    if (near(observed, unexpected, tolerance)) {
        lines_.push_back("at (" + std::to_string(x) + ", " + std::to_string(y) +
                         ") expected anything but " + describe(unexpected) + " observed " +
                         describe(observed));
    }
}

// Saves the frame as it is at this call, not as it was when a probe failed, so call it before
// painting again. The lines are kept, so a second call reports them again.
std::string PixelProbe::failures() {
    if (lines_.empty()) {
        return "";
    }
    std::string text;
    for (const std::string& line : lines_) {
        text += line + "\n";
    }
    text += "frame saved as " + saveFrame(name_) + "\n";
    return text;
}

namespace {
// Kept apart from the fopen/fclose so that nothing the recovery point can
// return to holds the file.
bool writeRgbPng(FILE* file, const unsigned char* pixels, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, which turns any failure in the calls below
    // into a false return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // GL rows run bottom-up; the file wants the top row first.
    for (int row = height - 1; row >= 0; --row) {
        // In a frame of 800 x 600 the first row written is row 599, which starts at byte 599 * 800
        // * 3 = 1437600.
        png_write_row(png, pixels + row * width * 3);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

std::string saveFrame(const std::string& name) {
    std::vector<unsigned char> pixels = readFrame();
    std::string path = artifactsDir() + "/" + name + ".png";
    FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file != nullptr && writeRgbPng(file, pixels.data(), kWidth, kHeight);
    if (file != nullptr) {
        std::fclose(file);
    }
    // A failed save still returns text, so the probe failures are reported either way.
    return written ? path : path + " (could not be written)";
}

// The box must lie inside the window, as offsets are not checked. Pixel (2, 1) starts at byte (1 *
// 800 + 2) * 3 = 2406.
int countPixelsNot(int x0, int y0, int x1, int y1, Rgb background, int tolerance) {
    std::vector<unsigned char> pixels = readFrame();
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = pixels.data() + (y * kWidth + x) * 3;
            if (!near(Rgb{p[0], p[1], p[2]}, background, tolerance)) {
                ++count;
            }
        }
    }
    return count;
}

bool inkBox(Rgb background, PixelBox* box, int tolerance) {
    std::vector<unsigned char> pixels = readFrame();
    bool found = false;
    // Starts inside out, so the first differing pixel sets all four sides: (10, 20) gives 10, 20,
    // 11, 21. With no such pixel the caller's box receives these starting values along with false.
    PixelBox b{kWidth, kHeight, 0, 0};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const unsigned char* p = pixels.data() + (y * kWidth + x) * 3;
            if (!near(Rgb{p[0], p[1], p[2]}, background, tolerance)) {
                found = true;
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1);
                b.y1 = std::max(b.y1, y + 1);
            }
        }
    }
    *box = b;
    return found;
}
