// The window icon's _NET_WM_ICON items: width, height, then alpha, red,
// green and blue of each pixel in one value, the same values on every
// machine whatever its byte order and the width of its longs (the tests run
// on big-endian s390x and 32-bit i386 under an emulator too).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/x11/WindowIdentity.h"
#include "graphics/Texture.h"

namespace {

struct IconCase {
    std::string name;
    std::uint32_t width;
    std::uint32_t height;
    ColorType colorType;
    std::vector<unsigned char> pixels;
    std::vector<unsigned long> expected;
};

TEST(X11IconProperty, PacksEachPixelAsAlphaRedGreenBlue) {
    // Every byte of a pixel different, so that bytes laid in the wrong order
    // or at the wrong place in the value show.
    // clang-format off
    const IconCase cases[] = {
        {"rgba", 2, 1, ColorType::RGBA, {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0},
         {2, 1, 0x78123456, 0xf09abcde}},
        {"rgb, opaque", 3, 1, ColorType::RGB, {0x12, 0x34, 0x56, 0x9a, 0xbc, 0xde, 0, 0, 1},
         {3, 1, 0xff123456, 0xff9abcde, 0xff000001}},
        // Rows from the top, as decoded: the second row after the first.
        {"two rows", 1, 2, ColorType::RGBA, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 0x04010203, 0x08050607}},
        {"unknown layout", 1, 1, ColorType::UNSUPPORTED, {}, {}},
    };
    // clang-format on
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.name);
        Texture icon(nullptr);
        icon.width = c.width;
        icon.height = c.height;
        icon.colorType = c.colorType;
        icon.pixels = c.pixels;
        EXPECT_EQ(iconProperty(icon), c.expected);
    }
}

TEST(X11IconProperty, BuiltInImageGivesItsFourColours) {
    const Texture icon(nullptr);
    const std::vector<unsigned long> expected = {2,          2,          0xffff0000,
                                                 0xff00ff00, 0xff0000ff, 0xff888888};
    EXPECT_EQ(iconProperty(icon), expected);
}

}  // namespace
