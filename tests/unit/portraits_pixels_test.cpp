// The portraits' and icons' files may be compressed again to make them
// smaller, but they must decode to exactly the pixels they were drawn with:
// size, colour type and a hash of every pixel byte, as the game's own decoder
// gives them, against the figures taken from the files as drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/Texture.h"

namespace {

// FNV-1a, 64 bits.
std::uint64_t hashOf(const std::vector<unsigned char>& bytes) {
    // Starting value for FNV-1a. An empty pixel vector hashes to exactly this, which matches no
    // row of the table below, so an image that decodes to no pixels fails the hash check too.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char byte : bytes) {
        // The XOR must come before the multiplication: the reverse order is FNV-1, which gives
        // other results and would invalidate the stored figures.
        hash ^= byte;
        // The product is meant to overflow; unsigned arithmetic wraps modulo 2^64, so the result
        // is the same on every platform.
        hash *= 0x100000001b3ull;
    }
    return hash;
}

TEST(PortraitPixels, DecodeToThePixelsAsDrawn) {
    const struct {
        // Relative to TELLWICK_DATA_DIR; the entries starting with "../" climb out of it to reach
        // the web and Windows icons.
        const char* file;
        std::uint32_t width;
        std::uint32_t height;
        // An RGB file saved again as RGBA fails here even if it looks the same, and its fourth
        // byte per pixel changes the hash as well.
        ColorType colorType;
        // Covers the pixel bytes alone, not the shape: 128 x 128 and 64 x 256 RGB images both hold
        // 49152 bytes and could hash alike, hence the separate sizes. The two 512-pixel icons
        // share one hash because they are expected to hold the same picture, so redrawing one
        // means redrawing both.
        std::uint64_t hash;
    } portraits[] = {
        {"binary.png", 128, 128, ColorType::RGB, 0xf90ff7a0a43214b1ull},
        {"binaryHappy.png", 128, 128, ColorType::RGB, 0x02189aa7e3ccae9full},
        {"binaryMad.png", 128, 128, ColorType::RGB, 0x9ca76ca18aa68a44ull},
        {"freckle.png", 128, 128, ColorType::RGB, 0xcc64b44f06b3e35dull},
        {"freckleHappy.png", 128, 128, ColorType::RGB, 0xc87ea54b90325782ull},
        {"freckleMad.png", 128, 128, ColorType::RGB, 0x20b9004f9034d9e4ull},
        {"gothic.png", 128, 128, ColorType::RGB, 0x8f7df84e96053f89ull},
        {"gothicHappy.png", 128, 128, ColorType::RGB, 0x62be41e150d9c46aull},
        {"gothicMad.png", 128, 128, ColorType::RGB, 0xe180c67325c85a4eull},
        {"random.png", 128, 128, ColorType::RGB, 0xddc7769dd5c0b62full},
        {"randomHappy.png", 128, 128, ColorType::RGB, 0xe9746b7107f8c80bull},
        {"randomMad.png", 128, 128, ColorType::RGB, 0xc2342de03d11eefcull},
        {"ribbon.png", 128, 128, ColorType::RGB, 0x2386264cd7a2fb62ull},
        {"ribbonHappy.png", 128, 128, ColorType::RGB, 0x095c30141948258eull},
        {"ribbonMad.png", 128, 128, ColorType::RGB, 0xc93ce3de15e208e8ull},
        {"risky.png", 128, 128, ColorType::RGB, 0x88e371b36ba3bb9dull},
        {"riskyHappy.png", 128, 128, ColorType::RGB, 0xdfdec43a6db7cef9ull},
        {"riskyMad.png", 128, 128, ColorType::RGB, 0xfefe1c8eb6062292ull},
        {"vampire.png", 128, 128, ColorType::RGB, 0x6e16d95b9b1fa3c2ull},
        {"vampireHappy.png", 128, 128, ColorType::RGB, 0x76882630935efc77ull},
        {"vampireMad.png", 128, 128, ColorType::RGB, 0xb7417d2b4a57a6f8ull},
        {"varnoth.png", 256, 256, ColorType::RGB, 0xda59aa666845565eull},
        {"desktop/icon.png", 512, 512, ColorType::RGB, 0x11e7f7d7e17de3bbull},
        {"../web/site/icons/icon-192.png", 192, 192, ColorType::RGB, 0xdda0f44ad412bf34ull},
        {"../web/site/icons/icon-512.png", 512, 512, ColorType::RGB, 0x11e7f7d7e17de3bbull},
        {"../app/win32/icons/icon-16.png", 16, 16, ColorType::RGB, 0xc8b7dd02dae1f97eull},
        {"../app/win32/icons/icon-24.png", 24, 24, ColorType::RGB, 0xf4d1dc350712ccdfull},
        {"../app/win32/icons/icon-32.png", 32, 32, ColorType::RGB, 0x158c64148ea21262ull},
        {"../app/win32/icons/icon-48.png", 48, 48, ColorType::RGB, 0x89a5b829b22c1660ull},
        {"../app/win32/icons/icon-256.png", 256, 256, ColorType::RGB, 0x2a5d80ad3c0ee9daull},
    };
    for (const auto& p : portraits) {
        // The expectations below read the same for every row, so this adds the file's name to
        // their failure messages.
        SCOPED_TRACE(p.file);
        const Texture image((std::string(TELLWICK_DATA_DIR) + "/" + p.file).c_str());
        // EXPECT rather than ASSERT, so that one run reports every file that differs.
        EXPECT_EQ(image.width, p.width);
        EXPECT_EQ(image.height, p.height);
        EXPECT_EQ(image.colorType, p.colorType);
        EXPECT_EQ(hashOf(image.pixels), p.hash);
    }
}

}  // namespace
