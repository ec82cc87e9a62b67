// PNG files turned into textures and painted as pictures on the real window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/Graphics.h"
#include "graphics/Picture.h"
#include "graphics/Texture.h"
#include "graphics/TextureFile.h"
#include "support/PixelProbe.h"
#include "support/PngFixtures.h"

namespace {

using Bytes = std::vector<unsigned char>;

const Rgb black{0, 0, 0};
const Rgb magenta{255, 0, 255};
const Rgb red{255, 0, 0};
const Rgb green{0, 255, 0};
const Rgb blue{0, 0, 255};
const Rgb white{255, 255, 255};

// Paints magenta everywhere, then the picture over 100..500 x 100..500, so
// whatever the picture leaves undrawn stays magenta.
void paintOverMagenta(Picture& picture) {
    renderWith([&] {
        graphics::setColor(1, 0, 1, 1);
        graphics::drawRect(0, 0, 800, 600);
        picture.draw(100, 100, 400, 400);
    });
}

std::vector<unsigned char> readFrame() {
    std::vector<unsigned char> frame(800 * 600 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, frame.data());
    return frame;
}

// Two texels a side over 400 pixels: texel centres at 200 and 400. Between
// them the linear filter blends the four colours; outside them it mixes in
// the transparent border (GL_CLAMP), and the alpha test drops those spots.
TEST(GraphicsPicture, BuiltInImageIsUprightRedGreenBlueGrey) {
    Picture picture(nullptr);
    EXPECT_EQ(picture.fileName, "");
    paintOverMagenta(picture);

    PixelProbe probe("picture_built_in");
    probe.expect(201, 398, red, 6);
    probe.expect(398, 398, green, 6);
    probe.expect(201, 201, blue, 6);
    probe.expect(398, 201, Rgb{136, 136, 136}, 6);
    probe.expect(300, 300, Rgb{98, 98, 98});  // the four colours averaged
    probe.expect(300, 150, magenta);
    probe.expect(150, 300, magenta);
    EXPECT_EQ(probe.failures(), "");
}

std::string writePng(fixtures::TempDir& dir, const std::string& name,
                     const fixtures::PngImage& image) {
    const Bytes png = fixtures::encodePng(image);
    EXPECT_FALSE(png.empty()) << name;
    return dir.write(name, png);
}

// Quarters of 4 x 4 texels, each 200 pixels square on screen; probes at the
// quarter centres see exactly the quarter's colour.
TEST(GraphicsPicture, OnlyFullyOpaqueTexelsAreDrawn) {
    fixtures::TempDir dir;
    const std::string path =
        writePng(dir, "alpha.png",
                 fixtures::quartersImage(4, {255, 255, 255, 255}, {255, 255, 255, 254},
                                         {255, 255, 255, 0}, {0, 255, 0, 255}));
    Picture picture(path.c_str());
    EXPECT_EQ(picture.fileName, path);
    paintOverMagenta(picture);

    PixelProbe probe("picture_alpha");
    probe.expect(200, 400, white);
    probe.expect(400, 400, magenta);  // alpha 254 is not drawn at all
    probe.expect(200, 200, magenta);
    probe.expect(400, 200, green);
    EXPECT_EQ(probe.failures(), "");
}

// The transparency chunk is not turned into alpha: the colour it names shows.
TEST(GraphicsPicture, RgbWithTransparentColourIsOpaque) {
    fixtures::TempDir dir;
    fixtures::PngImage image = fixtures::solidImage(4, 4, {255, 0, 0});
    image.transparentColor = true;
    image.transparent.red = 255;
    Picture picture(writePng(dir, "trns.png", image).c_str());
    paintOverMagenta(picture);

    PixelProbe probe("picture_trns");
    probe.expect(300, 300, red);
    probe.expectNot(110, 110, magenta);  // darker towards the border, but drawn
    EXPECT_EQ(probe.failures(), "");
}

// Rows of 5 RGB pixels are 15 bytes, not a multiple of four: the second row
// must start right after the first.
TEST(GraphicsPicture, OddWidthRgbRowsStayInStep) {
    fixtures::TempDir dir;
    fixtures::PngImage image = fixtures::solidImage(5, 2, {255, 0, 0});
    for (std::size_t i = 15; i < 30; i += 3) {
        image.rows[i] = 0;
        image.rows[i + 2] = 255;
    }
    Picture picture(writePng(dir, "odd.png", image).c_str());
    renderWith([&] { picture.draw(100, 100, 500, 200); });

    PixelProbe probe("picture_odd_width");
    probe.expect(350, 250, red);
    probe.expect(350, 150, blue);
    EXPECT_EQ(probe.failures(), "");
}

TEST(GraphicsPicture, InterlacedShowsLikeItsTwin) {
    fixtures::TempDir dir;
    fixtures::PngImage image;
    image.width = 13;
    image.height = 11;
    for (std::uint32_t y = 0; y < image.height; ++y) {
        for (std::uint32_t x = 0; x < image.width; ++x) {
            image.rows.push_back(static_cast<unsigned char>(x * 19));
            image.rows.push_back(static_cast<unsigned char>(y * 23));
            image.rows.push_back(static_cast<unsigned char>((x * y * 7) % 256));
        }
    }
    Picture plain(writePng(dir, "plain.png", image).c_str());
    image.interlaced = true;
    Picture interlaced(writePng(dir, "interlaced.png", image).c_str());

    renderWith([&] { plain.draw(100, 100, 390, 330); });
    const std::vector<unsigned char> plainFrame = readFrame();
    renderWith([&] { interlaced.draw(100, 100, 390, 330); });
    const std::vector<unsigned char> interlacedFrame = readFrame();

    EXPECT_GT(countPixelsNot(100, 100, 490, 430, black), 390 * 330 / 2);
    if (plainFrame != interlacedFrame) {
        ADD_FAILURE() << "interlaced differs; frame saved as " << saveFrame("picture_interlaced");
    }
}

// One RGB texel covers the whole rectangle: exact at the centre, mixed with
// the black border towards the edges, but drawn everywhere.
TEST(GraphicsPicture, OnePixelImageStretchesOverTheRectangle) {
    fixtures::TempDir dir;
    Picture picture(writePng(dir, "one.png", fixtures::solidImage(1, 1, {40, 200, 90})).c_str());
    paintOverMagenta(picture);

    PixelProbe probe("picture_one_pixel");
    probe.expect(300, 300, Rgb{40, 200, 90});
    probe.expect(98, 300, magenta);
    probe.expect(502, 300, magenta);
    EXPECT_EQ(probe.failures(), "");
    EXPECT_EQ(countPixelsNot(100, 100, 500, 500, magenta, 30), 400 * 400);
}

// Held textures get their pixels only when filled, one a call in the order
// they were made, and then show exactly as if made at once; the built-in
// image is never held.
TEST(GraphicsPicture, HeldTexturesFillInOrderAndShowTheSame) {
    fixtures::TempDir dir;
    const std::string redPath = writePng(dir, "red.png", fixtures::solidImage(4, 4, {255, 0, 0}));
    const std::string bluePath = writePng(dir, "blue.png", fixtures::solidImage(5, 3, {0, 0, 255}));
    auto frameOf = [](Picture& picture) {
        renderWith([&] { picture.draw(100, 100, 400, 400); });
        return readFrame();
    };
    Picture directRed(redPath.c_str());
    Picture directBlue(bluePath.c_str());
    const std::vector<unsigned char> redFrame = frameOf(directRed);
    const std::vector<unsigned char> blueFrame = frameOf(directBlue);
    const std::vector<unsigned char> blackFrame(redFrame.size(), 0);

    graphics::holdTextures();
    Picture red(redPath.c_str());
    Picture builtIn(nullptr);
    Picture blue(bluePath.c_str());
    EXPECT_TRUE(frameOf(red) == blackFrame) << "red drawn before its fill";
    EXPECT_TRUE(frameOf(builtIn) != blackFrame) << "the built-in image was held";

    EXPECT_TRUE(graphics::fillHeldTexture());
    EXPECT_TRUE(frameOf(red) == redFrame) << "red after its fill: " << saveFrame("picture_held");
    EXPECT_TRUE(frameOf(blue) == blackFrame) << "blue filled out of turn";
    EXPECT_TRUE(graphics::fillHeldTexture());
    EXPECT_TRUE(frameOf(blue) == blueFrame) << "blue after its fill: " << saveFrame("picture_held");
    EXPECT_FALSE(graphics::fillHeldTexture());

    // No longer held: made at once.
    Picture later(redPath.c_str());
    EXPECT_FALSE(graphics::fillHeldTexture());
    EXPECT_TRUE(frameOf(later) == redFrame);
}

TEST(GraphicsTextureFile, DeletesItsTexture) {
    unsigned name = 0;
    {
        TextureFile file(nullptr);
        name = file.texture;
        EXPECT_EQ(glIsTexture(name), GL_TRUE);
    }
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
}

// Each picture gets a texture of its own.
TEST(GraphicsTextureFile, TexturesAreDistinct) {
    TextureFile first(nullptr);
    TextureFile second(nullptr);
    EXPECT_NE(first.texture, second.texture);
}

// The process ends with one line. These run in a fresh copy of the test
// program, which opens its own window, rather than a fork of this one.
class GraphicsTextureFatal : public testing::Test {
protected:
    void SetUp() override { testing::GTEST_FLAG(death_test_style) = "threadsafe"; }
};

TEST_F(GraphicsTextureFatal, OtherColourTypesAreUnknown) {
    fixtures::TempDir dir;
    for (const auto& c : fixtures::unsupportedColourTypes) {
        SCOPED_TRACE(c.name);
        const std::string path = writePng(dir, std::string(c.name) + ".png",
                                          fixtures::unsupportedImage(c.colorType, 2, 2));
        EXPECT_EXIT(Picture picture(path.c_str()), testing::ExitedWithCode(1),
                    testing::Eq("graphics::allocateTexture; unknown color type\n"));
    }
}

// A damaged file held is refused only when filled, with loadPNG's line.
TEST_F(GraphicsTextureFatal, HeldDamagedFileEndsWhenFilled) {
    fixtures::TempDir dir;
    const std::string path = dir.write("damaged.png", Bytes{0x89, 'P', 'N', 'G', 1, 2, 3});
    EXPECT_EXIT(
        {
            graphics::holdTextures();
            Picture picture(path.c_str());
            std::fputs("made\n", stderr);
            graphics::fillHeldTexture();
        },
        testing::ExitedWithCode(1), testing::StartsWith("made\nTexture::loadPNG; "));
}

// An empty name is a file that cannot be opened, not the built-in image.
TEST_F(GraphicsTextureFatal, EmptyNameFailsToOpen) {
    EXPECT_EXIT(Picture picture(""), testing::ExitedWithCode(1),
                testing::Eq("Texture::loadPNG; Failed to open file: \n"));
}

// Works in another folder for its lifetime, so that a file name relative to
// it reads the same in a death test's fresh process as in this one.
class InFolder {
public:
    explicit InFolder(const std::string& folder) {
        char buffer[4096];
        if (getcwd(buffer, sizeof buffer) != nullptr) {
            previous_ = buffer;
        }
        EXPECT_EQ(chdir(folder.c_str()), 0) << folder;
    }
    ~InFolder() {
        if (!previous_.empty()) {
            EXPECT_EQ(chdir(previous_.c_str()), 0);
        }
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::string previous_;
};

// Taller than this OpenGL can hold, or than a portrait can sensibly be,
// whichever is less: refused before it is decoded.
TEST_F(GraphicsTextureFatal, ImageOverTheTextureLimitIsRefused) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    ASSERT_GT(maxSize, 0);
    const std::uint32_t limit =
        std::min(static_cast<std::uint32_t>(maxSize), Texture::defaultMaxDimension);
    const std::uint32_t tall = limit + 1;
    fixtures::TempDir dir;
    writePng(dir, "tall.png", fixtures::solidImage(1, tall, {1, 2, 3}));
    const InFolder inDir(dir.path(""));
    const std::string line = "Texture::loadPNG; image too large (1 x " + std::to_string(tall) +
                             " pixels, at most " + std::to_string(limit) +
                             " per side) in file: tall.png\n";
    EXPECT_EXIT(Picture picture("tall.png"), testing::ExitedWithCode(1), testing::Eq(line));
}

}  // namespace
