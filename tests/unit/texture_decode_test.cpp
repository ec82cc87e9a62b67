// Decoding PNG files into Texture: what good files give, and that damaged
// bytes fed to decode come back as a failure line instead of a crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "graphics/Texture.h"
#include "support/PngFixtures.h"

namespace {

using Bytes = std::vector<unsigned char>;

// decode on bytes in memory, as a fuzzer drives it.
bool decodeBytes(Texture& texture, const Bytes& bytes, std::uint32_t maxDimension,
                 std::string* failure) {
    std::FILE* stream = fmemopen(const_cast<unsigned char*>(bytes.data()), bytes.size(), "rb");
    if (stream == nullptr) {
        ADD_FAILURE() << "fmemopen failed";
        return false;
    }
    const bool decoded = texture.decode(stream, "memory.png", maxDimension, failure);
    std::fclose(stream);
    return decoded;
}

TEST(TextureBuiltIn, NullNameGivesTwoByTwoRedGreenBlueGrey) {
    const Texture texture(nullptr);
    EXPECT_EQ(texture.width, 2u);
    EXPECT_EQ(texture.height, 2u);
    EXPECT_EQ(texture.colorType, ColorType::RGBA);
    // clang-format off
    const Bytes expected = {255, 0, 0, 255,   0, 255, 0, 255,        // red, green
                            0, 0, 255, 255,   136, 136, 136, 255};   // blue, grey
    // clang-format on
    EXPECT_EQ(texture.pixels, expected);
}

// 16-bit samples in the file, big-endian; the decoder keeps the high bytes.
Bytes sixteenBit(const Bytes& high, unsigned char low) {
    Bytes out;
    for (unsigned char byte : high) {
        out.push_back(byte);
        out.push_back(low);
    }
    return out;
}

struct GoodFile {
    const char* name;
    fixtures::PngImage image;
    ColorType colorType;
    Bytes pixels;  // what the texture must hold, top row first
};

fixtures::PngImage withRows(fixtures::PngImage image, Bytes rows) {
    image.rows = std::move(rows);
    return image;
}

fixtures::PngImage rgb(std::uint32_t width, std::uint32_t height, int bitDepth = 8,
                       bool interlaced = false) {
    fixtures::PngImage image;
    image.width = width;
    image.height = height;
    image.bitDepth = bitDepth;
    image.interlaced = interlaced;
    return image;
}

fixtures::PngImage rgba(std::uint32_t width, std::uint32_t height, int bitDepth = 8) {
    fixtures::PngImage image = rgb(width, height, bitDepth);
    image.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    return image;
}

// A pattern with no two neighbours alike, so any misplaced byte shows.
Bytes pattern(std::size_t count) {
    Bytes out(count);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<unsigned char>(i * 37 + 11);
    }
    return out;
}

fixtures::PngImage withTransparentRed(fixtures::PngImage image) {
    image.transparentColor = true;
    image.transparent.red = 255;
    return image;
}

std::vector<GoodFile> goodFiles() {
    // Odd widths: RGB rows of 3 x 3 bytes are not multiples of four.
    // clang-format off
    const Bytes rgb3x2 = {255, 0, 0,   0, 255, 0,   0, 0, 255,  // top row
                          1, 2, 3,     4, 5, 6,     7, 8, 9};
    const Bytes rgba2x3 = {10, 20, 30, 255,   40, 50, 60, 0,  // top row
                           70, 80, 90, 128,   100, 110, 120, 254,
                           1, 1, 1, 1,        2, 2, 2, 2};
    // clang-format on
    const Bytes wide = pattern(9 * 7 * 3);
    const Bytes wideAlpha = pattern(7 * 9 * 4);
    return {
        {"rgb", withRows(rgb(3, 2), rgb3x2), ColorType::RGB, rgb3x2},
        {"rgba", withRows(rgba(2, 3), rgba2x3), ColorType::RGBA, rgba2x3},
        {"one_pixel", withRows(rgb(1, 1), {9, 99, 199}), ColorType::RGB, {9, 99, 199}},
        {"interlaced_rgb", withRows(rgb(9, 7, 8, true), wide), ColorType::RGB, wide},
        {"rgb_with_transparent_colour_stays_rgb", withTransparentRed(withRows(rgb(3, 2), rgb3x2)),
         ColorType::RGB, rgb3x2},
        {"sixteen_bit_rgb", withRows(rgb(9, 7, 16), sixteenBit(wide, 0xA5)), ColorType::RGB, wide},
        {"sixteen_bit_rgba", withRows(rgba(7, 9, 16), sixteenBit(wideAlpha, 0x5A)), ColorType::RGBA,
         wideAlpha},
    };
}

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const GoodFile& c, std::ostream* os) {
    *os << c.name;
}

class TextureGoodFile : public testing::TestWithParam<GoodFile> {};

TEST_P(TextureGoodFile, LoadsSizeTypeAndRowsTopFirst) {
    const GoodFile& c = GetParam();
    fixtures::TempDir dir;
    const Bytes png = fixtures::encodePng(c.image);
    ASSERT_FALSE(png.empty());
    const std::string path = dir.write(std::string(c.name) + ".png", png);

    const Texture texture(path.c_str());
    EXPECT_EQ(texture.width, c.image.width);
    EXPECT_EQ(texture.height, c.image.height);
    EXPECT_EQ(texture.colorType, c.colorType);
    EXPECT_EQ(texture.pixels, c.pixels);
}

INSTANTIATE_TEST_SUITE_P(Files, TextureGoodFile, testing::ValuesIn(goodFiles()),
                         [](const testing::TestParamInfo<GoodFile>& info) {
                             return std::string(info.param.name);
                         });

// Other colour types are left for the texture maker to report: the reader
// returns with the size but no pixels, and the process goes on.
TEST(TextureUnsupported, GreyGreyAlphaAndPaletteGiveNoPixels) {
    fixtures::TempDir dir;
    for (const auto& c : fixtures::unsupportedColourTypes) {
        SCOPED_TRACE(c.name);
        const std::string path =
            dir.write(std::string(c.name) + ".png",
                      fixtures::encodePng(fixtures::unsupportedImage(c.colorType, 5, 3)));
        const Texture texture(path.c_str());
        EXPECT_EQ(texture.colorType, ColorType::UNSUPPORTED);
        EXPECT_TRUE(texture.pixels.empty());
        EXPECT_EQ(texture.width, 5u);
        EXPECT_EQ(texture.height, 3u);
    }
}

// Found by the fuzzer: a texture that already held an image kept its old
// pixels when the next decode stopped at an unsupported colour type.
TEST(TextureDecode, UnsupportedImageLeavesNothingOfTheOneBefore) {
    const Bytes png = fixtures::encodePng(fixtures::unsupportedImage(PNG_COLOR_TYPE_GRAY, 9, 2));
    Texture texture(nullptr);
    ASSERT_FALSE(texture.pixels.empty());
    EXPECT_TRUE(decodeBytes(texture, png, Texture::defaultMaxDimension, nullptr));
    EXPECT_EQ(texture.colorType, ColorType::UNSUPPORTED);
    EXPECT_TRUE(texture.pixels.empty());
    EXPECT_EQ(texture.width, 9u);
    EXPECT_EQ(texture.height, 2u);
}

TEST(TextureDecode, ReadsFromMemoryStream) {
    const Bytes rows = {1, 2, 3, 4, 5, 6, 7, 8};
    const Bytes png = fixtures::encodePng(withRows(rgba(1, 2), rows));
    Texture texture(nullptr);
    std::string failure = "untouched";
    EXPECT_TRUE(decodeBytes(texture, png, Texture::defaultMaxDimension, &failure));
    EXPECT_EQ(failure, "untouched");
    EXPECT_EQ(texture.width, 1u);
    EXPECT_EQ(texture.height, 2u);
    EXPECT_EQ(texture.colorType, ColorType::RGBA);
    EXPECT_EQ(texture.pixels, rows);
}

TEST(TextureDecode, GarbageReturnsTheLineAndEmptiesTheTexture) {
    const std::string text = "this is a text file, not an image\n";
    Texture texture(nullptr);  // starts out holding the built-in image
    std::string failure;
    EXPECT_FALSE(decodeBytes(texture, Bytes(text.begin(), text.end()), 64, &failure));
    EXPECT_EQ(failure, "Texture::loadPNG; invalid PNG data (Not a PNG file) in file: memory.png");
    EXPECT_EQ(texture.width, 0u);
    EXPECT_EQ(texture.height, 0u);
    EXPECT_EQ(texture.colorType, ColorType::UNSUPPORTED);
    EXPECT_TRUE(texture.pixels.empty());
}

TEST(TextureDecode, NullFailureIsAllowed) {
    Texture texture(nullptr);
    EXPECT_FALSE(decodeBytes(texture, Bytes(3, 0), 64, nullptr));
}

// The limit on the sides is inclusive and is checked on the header alone.
TEST(TextureDecode, RefusesSidesOverTheLimit) {
    const struct {
        std::uint32_t width;
        std::uint32_t height;
        std::uint32_t limit;
        const char* failure;  // empty when the image must decode
    } cases[] = {
        {4, 4, 4, ""},
        {5, 1, 4,
         "Texture::loadPNG; image too large (5 x 1 pixels, at most 4 per side) in file: "
         "memory.png"},
        {1, 5, 4,
         "Texture::loadPNG; image too large (1 x 5 pixels, at most 4 per side) in file: "
         "memory.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Bytes png = fixtures::encodePng(fixtures::solidImage(c.width, c.height, {1, 2, 3}));
        Texture texture(nullptr);
        std::string failure;
        EXPECT_EQ(decodeBytes(texture, png, c.limit, &failure), *c.failure == '\0');
        EXPECT_EQ(failure, c.failure);
    }
}

// A header may claim any size up to libpng's own limit of a million pixels a
// side. Holding 1,000,000 x 1,000,000 RGBA pixels would take 4 TB, so this
// passes only if the claim is refused before anything is allocated for it.
TEST(TextureDecode, RefusesAbsurdPixelBufferBeforeAllocating) {
    const Bytes small = fixtures::encodePng(fixtures::solidImage(1, 1, {1, 2, 3, 4}));
    const Bytes huge = fixtures::withDeclaredSize(small, 1000000, 1000000);
    Texture texture(nullptr);
    std::string failure;
    EXPECT_FALSE(decodeBytes(texture, huge, std::numeric_limits<std::uint32_t>::max(), &failure));
    EXPECT_EQ(failure, "Texture::loadPNG; image too large (1000000 x 1000000 pixels, more than "
                       "4 MiB) in file: memory.png");
}

// Reading stops after maxFileBytes, whatever follows the image: a file of
// exactly that many bytes decodes, one byte more is refused.
TEST(TextureDecode, ReadsAtMostMaxFileBytes) {
    const Bytes good = fixtures::encodePng(fixtures::solidImage(3, 2, {9, 8, 7}));
    const std::uint32_t fill = static_cast<std::uint32_t>(Texture::maxFileBytes - good.size() - 12);
    const struct {
        std::uint32_t surplus;
        const char* failure;  // empty when the image must decode
    } cases[] = {
        {fill, ""},
        {fill + 1, "Texture::loadPNG; too much data (more than 8 MiB read) in file: memory.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.surplus);
        const Bytes png = fixtures::withSurplusImageData(good, c.surplus);
        Texture texture(nullptr);
        std::string failure;
        EXPECT_EQ(decodeBytes(texture, png, Texture::defaultMaxDimension, &failure),
                  *c.failure == '\0');
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(texture.pixels.size(), *c.failure == '\0' ? 3u * 2u * 3u : 0u);
    }
}

// Compressed data after the image's rows, which libpng inflates to its end
// while it reads the last row: a little is taken and the image is whole;
// more than the last row can need is refused, interlaced or not.
TEST(TextureDecode, BoundsTheDataReadForTheLastRow) {
    const Bytes rows = pattern(9 * 7 * 3);
    const Bytes plain = fixtures::encodePng(withRows(rgb(9, 7), rows));
    const Bytes interlaced = fixtures::encodePng(withRows(rgb(9, 7, 8, true), rows));
    const std::string refused = "Texture::loadPNG; too much image data (more than 64 KiB read for "
                                "the last row) in file: memory.png";
    const struct {
        const char* name;
        Bytes png;
        std::string failure;  // empty when the image must decode
    } cases[] = {
        {"plain, 16 KiB after", fixtures::withDataAfterImage(plain, 16 << 10, true), ""},
        {"interlaced, 16 KiB after", fixtures::withDataAfterImage(interlaced, 16 << 10, true), ""},
        {"plain, 80 KiB after", fixtures::withDataAfterImage(plain, 80 << 10, true), refused},
        {"interlaced, 80 KiB after", fixtures::withDataAfterImage(interlaced, 80 << 10, true),
         refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.png.empty());
        Texture texture(nullptr);
        std::string failure;
        EXPECT_EQ(decodeBytes(texture, c.png, Texture::defaultMaxDimension, &failure),
                  c.failure.empty());
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(texture.pixels, c.failure.empty() ? rows : Bytes());
    }
}

// Damage at random spots of a good file, chunk CRCs made right again half of
// the time so the damage reaches the decompressor, the row filters and the
// chunk lengths. Every outcome must be either a whole image or one failure
// line; the sanitizer build also checks nothing is read out of bounds or
// leaked on the way out.
TEST(TextureDecode, SurvivesDamagedBytes) {
    fixtures::PngImage image = rgba(6, 5);
    image.rows = pattern(6 * 5 * 4);
    image.interlaced = true;
    const Bytes good =
        fixtures::withTextChunk(fixtures::encodePng(image), std::string("Title\0Portrait", 14));
    ASSERT_GT(good.size(), 8u);

    std::mt19937 random(20240611u);
    for (int round = 0; round < 3000; ++round) {
        Bytes bytes = good;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = 8 + random() % (bytes.size() - 8);
            bytes[at] = static_cast<unsigned char>(random());
        }
        if (random() % 2 == 0) {
            for (const char* type : {"IHDR", "tEXt", "IDAT", "IEND"}) {
                const std::size_t chunk = fixtures::findChunk(bytes, type);
                if (chunk != std::string::npos &&
                    fixtures::chunkEnd(bytes, chunk) <= bytes.size()) {
                    fixtures::refreshCrc(bytes, chunk);
                }
            }
        }
        if (random() % 4 == 0) {
            bytes.resize(1 + random() % (bytes.size() - 1));
        }

        Texture texture(nullptr);
        std::string failure;
        const bool decoded = decodeBytes(texture, bytes, 64, &failure);
        if (decoded && texture.colorType != ColorType::UNSUPPORTED) {
            const std::size_t bytesPerPixel = texture.colorType == ColorType::RGB ? 3 : 4;
            ASSERT_EQ(texture.pixels.size(),
                      std::size_t{texture.width} * texture.height * bytesPerPixel)
                << "round " << round;
        } else if (!decoded) {
            ASSERT_EQ(failure.rfind("Texture::loadPNG; ", 0), 0u) << failure;
            ASSERT_EQ(failure.find('\n'), std::string::npos) << failure;
            ASSERT_TRUE(texture.pixels.empty());
        }
    }
}

}  // namespace
