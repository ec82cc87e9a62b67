// The portraits shipped in data/: every file the screens open must be there,
// decode cleanly and be opaque 8-bit truecolour of the size its box expects
// (an RGBA texel below alpha 1 would not be drawn at all), and each
// contestant's three moods must really be three different pictures.
#include <gtest/gtest.h>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct DecodedPng {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colorType = -1;
    int bitDepth = 0;
    size_t rowBytes = 0;
    std::vector<unsigned char> bytes;  // rows top first, as stored in the file
};

void onPngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// libpng leaves these two by longjmp, so they hold only trivially
// destructible locals.
bool readHeader(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_info(png, info);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool readBody(png_structp png, png_infop end, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_image(png, rows);
    png_read_end(png, end);
    return true;
}

// Reads the whole file, trailer included. On failure returns false with the
// reason in `error` instead of letting libpng end the process.
bool decodePng(const std::string& path, DecodedPng& image, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot open " + path;
        return false;
    }
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    png_infop end = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool ok = info != nullptr && end != nullptr;
    if (ok) {
        png_init_io(png, file);
        ok = readHeader(png, info);
    }
    if (ok) {
        image.width = png_get_image_width(png, info);
        image.height = png_get_image_height(png, info);
        image.colorType = png_get_color_type(png, info);
        image.bitDepth = png_get_bit_depth(png, info);
        image.rowBytes = png_get_rowbytes(png, info);
        // A damaged header must not make us allocate gigabytes.
        ok = image.width <= 4096 && image.height <= 4096;
        if (!ok) {
            error = "implausible size";
        }
    }
    if (ok) {
        image.bytes.resize(image.rowBytes * image.height);
        std::vector<png_bytep> rows;
        for (png_uint_32 y = 0; y < image.height; ++y) {
            rows.push_back(&image.bytes[y * image.rowBytes]);
        }
        ok = readBody(png, end, rows.data());
    }
    png_destroy_read_struct(&png, &info, &end);
    std::fclose(file);
    return ok;
}

std::string dataPath(const std::string& name) {
    return std::string(TELLWICK_DATA_DIR) + "/" + name;
}

struct PortraitCase {
    const char* name;
    png_uint_32 size;
};

const PortraitCase portraitCases[] = {
    {"vampire.png", 128}, {"vampireHappy.png", 128}, {"vampireMad.png", 128},
    {"freckle.png", 128}, {"freckleHappy.png", 128}, {"freckleMad.png", 128},
    {"gothic.png", 128},  {"gothicHappy.png", 128},  {"gothicMad.png", 128},
    {"ribbon.png", 128},  {"ribbonHappy.png", 128},  {"ribbonMad.png", 128},
    {"random.png", 128},  {"randomHappy.png", 128},  {"randomMad.png", 128},
    {"binary.png", 128},  {"binaryHappy.png", 128},  {"binaryMad.png", 128},
    {"risky.png", 128},   {"riskyHappy.png", 128},   {"riskyMad.png", 128},
    {"varnoth.png", 256},
};

void PrintTo(const PortraitCase& portrait, std::ostream* out) {
    *out << portrait.name;
}

class PortraitFile : public ::testing::TestWithParam<PortraitCase> {};

TEST_P(PortraitFile, IsOpaqueEightBitTruecolourOfItsSize) {
    const PortraitCase& portrait = GetParam();
    DecodedPng image;
    std::string error;
    ASSERT_TRUE(decodePng(dataPath(portrait.name), image, error)) << portrait.name << ": " << error;
    EXPECT_EQ(image.bitDepth, 8);
    EXPECT_EQ(image.width, portrait.size);
    EXPECT_EQ(image.height, portrait.size);
    ASSERT_TRUE(image.colorType == PNG_COLOR_TYPE_RGB || image.colorType == PNG_COLOR_TYPE_RGBA)
        << "colour type " << image.colorType;
    if (image.colorType == PNG_COLOR_TYPE_RGBA && image.bitDepth == 8) {
        size_t translucent = 0;
        for (size_t i = 3; i < image.bytes.size(); i += 4) {
            translucent += image.bytes[i] != 255;
        }
        EXPECT_EQ(translucent, 0u) << "texels with alpha below 255 are not drawn";
    }
}

std::string caseName(const ::testing::TestParamInfo<PortraitCase>& info) {
    const std::string name = info.param.name;
    return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Data, PortraitFile, ::testing::ValuesIn(portraitCases), caseName);

// The picture as 8-bit RGB, whichever of the two truecolour layouts it uses;
// empty, with the failure recorded, if it cannot be read as either.
std::vector<unsigned char> loadRgb(const std::string& name) {
    DecodedPng image;
    std::string error;
    if (!decodePng(dataPath(name), image, error)) {
        ADD_FAILURE() << name << ": " << error;
        return {};
    }
    if (image.bitDepth != 8 ||
        (image.colorType != PNG_COLOR_TYPE_RGB && image.colorType != PNG_COLOR_TYPE_RGBA)) {
        ADD_FAILURE() << name << ": not 8-bit truecolour";
        return {};
    }
    const size_t channels = image.colorType == PNG_COLOR_TYPE_RGBA ? 4 : 3;
    std::vector<unsigned char> rgb;
    for (size_t i = 0; i + channels <= image.bytes.size(); i += channels) {
        rgb.insert(rgb.end(), image.bytes.begin() + i, image.bytes.begin() + i + 3);
    }
    return rgb;
}

// Enough that a copy, or one with a few pixels touched up, is caught; the
// moods change the whole background, which gives far more.
const double minimumDifference = 12;

// Mean absolute difference per channel, 0 to 255, must exceed the minimum.
// Pictures that failed to load have been reported already, and pictures of
// different sizes differ anyway.
void expectDifferent(const std::string& nameA, const std::vector<unsigned char>& a,
                     const std::string& nameB, const std::vector<unsigned char>& b) {
    if (a.empty() || b.empty() || a.size() != b.size()) {
        return;
    }
    double total = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        total += std::abs(a[i] - b[i]);
    }
    EXPECT_GT(total / a.size(), minimumDifference) << nameA << " against " << nameB;
}

const char* const contestants[] = {"vampire", "freckle", "gothic", "ribbon",
                                   "random",  "binary",  "risky"};

TEST(PortraitMoods, NormalHappyAndMadAreDifferentPictures) {
    for (const char* contestant : contestants) {
        const std::string names[] = {std::string(contestant) + ".png",
                                     std::string(contestant) + "Happy.png",
                                     std::string(contestant) + "Mad.png"};
        std::vector<std::vector<unsigned char>> pictures;
        for (const std::string& name : names) {
            pictures.push_back(loadRgb(name));
        }
        for (int a = 0; a < 3; ++a) {
            for (int b = a + 1; b < 3; ++b) {
                expectDifferent(names[a], pictures[a], names[b], pictures[b]);
            }
        }
    }
}

TEST(PortraitMoods, ContestantsDoNotShareAPortrait) {
    std::vector<std::string> names;
    std::vector<std::vector<unsigned char>> pictures;
    for (const char* contestant : contestants) {
        names.push_back(std::string(contestant) + ".png");
        pictures.push_back(loadRgb(names.back()));
    }
    for (size_t a = 0; a < pictures.size(); ++a) {
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            expectDifferent(names[a], pictures[a], names[b], pictures[b]);
        }
    }
}

// The checks above rely on a damaged file failing the decode rather than
// ending the test binary inside libpng.
TEST(PortraitDecoder, ReportsATruncatedFileAsAFailure) {
    std::ifstream source(dataPath("vampire.png"), std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(source),
                            std::istreambuf_iterator<char>()};
    ASSERT_GT(whole.size(), 200u);
    const std::string path = ::testing::TempDir() + "truncated_portrait.png";
    std::ofstream(path, std::ios::binary) << whole.substr(0, whole.size() / 2);

    DecodedPng image;
    std::string error;
    EXPECT_FALSE(decodePng(path, image, error));
    EXPECT_FALSE(error.empty());
    std::remove(path.c_str());
}

}  // namespace
