// Grabs a window's pixels for the end-to-end scripts.
//   xshot WINDOW FILE.png          save the window as a PNG
//   xshot WINDOW --pixel X Y ...   print "R G B" for each window pixel given
// WINDOW is an X window id (decimal or 0x hex), as xdotool prints it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

int channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1) == 0) {
        ++shift;
    }
    unsigned long max = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
}

// A rectangle of window pixels, right and bottom excluded.
struct Area {
    int left = 0;
    int top = 0;
    int right = INT_MAX;
    int bottom = INT_MAX;
};

// Reads the window's pixels from the root window, so that a window that
// sticks out of the screen (X places undecorated windows at -1, -1) can still
// be read; the parts off screen come out black, and so do the parts outside
// the area asked for (reading fewer pixels keeps colour probes quick).
bool grab(Display* display, Window window, const Area& area, Image* out) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return false;
    }
    Window root = attributes.root;
    XWindowAttributes rootAttributes;
    XGetWindowAttributes(display, root, &rootAttributes);
    int originX = 0;
    int originY = 0;
    Window child;
    XTranslateCoordinates(display, window, root, 0, 0, &originX, &originY, &child);

    out->width = attributes.width;
    out->height = attributes.height;
    out->rgb.assign(static_cast<size_t>(out->width) * out->height * 3, 0);

    int x0 = std::max({originX, 0, originX + area.left});
    int y0 = std::max({originY, 0, originY + area.top});
    int x1 = std::min({originX + attributes.width, rootAttributes.width,
                       originX + std::min(area.right, attributes.width)});
    int y1 = std::min({originY + attributes.height, rootAttributes.height,
                       originY + std::min(area.bottom, attributes.height)});
    if (x1 <= x0 || y1 <= y0) {
        return true;
    }
    XImage* image = XGetImage(display, root, x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            unsigned long pixel = XGetPixel(image, x - x0, y - y0);
            size_t at = (static_cast<size_t>(y - originY) * out->width + (x - originX)) * 3;
            out->rgb[at] = static_cast<unsigned char>(channel(pixel, image->red_mask));
            out->rgb[at + 1] = static_cast<unsigned char>(channel(pixel, image->green_mask));
            out->rgb[at + 2] = static_cast<unsigned char>(channel(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return true;
}

bool writePng(const Image& image, FILE* file) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, &image.rgb[static_cast<size_t>(y) * image.width * 3]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: xshot WINDOW FILE.png | xshot WINDOW --pixel X Y ...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xshot: cannot open the X display\n");
        return 1;
    }
    Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const bool probing = std::strcmp(argv[2], "--pixel") == 0;
    Area area;
    if (probing) {
        // Only the pixels asked for need reading. X windows are at most
        // 32767 pixels a side, so the clamp loses none of them.
        const int limit = 65536;
        area = {limit, limit, 0, 0};
        for (int i = 3; i + 1 < argc; i += 2) {
            const int x = std::clamp(std::atoi(argv[i]), 0, limit - 1);
            const int y = std::clamp(std::atoi(argv[i + 1]), 0, limit - 1);
            area.left = std::min(area.left, x);
            area.top = std::min(area.top, y);
            area.right = std::max(area.right, x + 1);
            area.bottom = std::max(area.bottom, y + 1);
        }
    }
    Image image;
    if (!grab(display, window, area, &image)) {
        std::fprintf(stderr, "xshot: cannot read window %s\n", argv[1]);
        return 1;
    }
    XCloseDisplay(display);
    if (probing) {
        for (int i = 3; i + 1 < argc; i += 2) {
            int x = std::atoi(argv[i]);
            int y = std::atoi(argv[i + 1]);
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
                std::printf("out-of-window\n");
                continue;
            }
            const unsigned char* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
            std::printf("%d %d %d\n", p[0], p[1], p[2]);
        }
        return 0;
    }
    FILE* file = std::fopen(argv[2], "wb");
    bool written = file != nullptr && writePng(image, file);
    if (file != nullptr) {
        std::fclose(file);
    }
    if (!written) {
        std::fprintf(stderr, "xshot: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
