// A Label's text, scaled to the largest size that fits its box and centred in
// it, as it lands in the window.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/Graphics.h"
#include "gui/Label.h"
#include "support/PixelProbe.h"

namespace {

const Rgb black{0, 0, 0};

struct LayoutCase {
    const char* name;
    float x, y, width, height;
    const char* text;
    bool widthLimited;  // which ratio the layout expects to win
};

class LabelLayoutTest : public testing::TestWithParam<LayoutCase> {};

// The Label must draw exactly what drawText draws at the start point and
// scale worked out here from its box; the ink itself is then checked against
// the box.
TEST_P(LabelLayoutTest, TextIsScaledToFitAndCentred) {
    const LayoutCase& c = GetParam();
    const float length = graphics::textWidth(c.text);
    const float lineHeight = 119.05f;
    const float widthRatio = c.width / length;
    const float heightRatio = c.height / lineHeight;
    ASSERT_EQ(widthRatio < heightRatio, c.widthLimited) << "pick another text";
    const float scale = c.widthLimited ? widthRatio : heightRatio;
    const float startX = c.x + (c.width - scale * length) / 2;
    const float baseline = c.y + (c.height - scale * lineHeight) / 2;

    Label label(c.x, c.y, c.width, c.height, c.text, 1, 1, 1, 1);
    renderWith([&] { label.draw(); });
    PixelBox drawn;
    ASSERT_TRUE(inkBox(black, &drawn));
    renderWith([&] {
        graphics::setColor(1, 1, 1, 1);
        graphics::drawText(startX, baseline, c.text, scale);
    });
    PixelBox expected;
    ASSERT_TRUE(inkBox(black, &expected));
    EXPECT_EQ(drawn.x0, expected.x0);
    EXPECT_EQ(drawn.x1, expected.x1);
    EXPECT_EQ(drawn.y0, expected.y0);
    EXPECT_EQ(drawn.y1, expected.y1);

    // Independently of drawText: the ink stays within the box sideways (the
    // strokes are 2 pixels wide, so allow one either side) and is centred.
    EXPECT_GE(drawn.x0, c.x - 1);
    EXPECT_LE(drawn.x1, c.x + c.width + 1);
    EXPECT_NEAR((drawn.x0 + drawn.x1) / 2.0, c.x + c.width / 2, 0.06 * scale * length + 1);
    if (c.widthLimited) {
        EXPECT_GE(drawn.x1 - drawn.x0, 0.9 * c.width);
    } else {
        EXPECT_LE(drawn.y1, c.y + c.height + 1);
        EXPECT_GE(drawn.y1 - drawn.y0, 0.6 * c.height);
    }
}

// The 300 x 40 box: long texts fill its width, short ones its height.
INSTANTIATE_TEST_SUITE_P(
    Table, LabelLayoutTest,
    testing::Values(LayoutCase{"WideTextFillsTheWidth", 250, 280, 300, 40,
                               "Binary Jack wins the round", true},
                    LayoutCase{"ShortTextFillsTheHeight", 250, 280, 300, 40, "Guess", false},
                    LayoutCase{"TallBox", 350, 100, 100, 400, "Tall", true}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(LabelLayout, WiderBoxDoesNotGrowAHeightLimitedText) {
    PixelBox narrow;
    PixelBox wide;
    Label label(250, 280, 300, 40, "Guess", 1, 1, 1, 1);
    renderWith([&] { label.draw(); });
    ASSERT_TRUE(inkBox(black, &narrow));
    label.x = 100;
    label.width = 600;
    renderWith([&] { label.draw(); });
    ASSERT_TRUE(inkBox(black, &wide));
    EXPECT_EQ(wide.x1 - wide.x0, narrow.x1 - narrow.x0);
    EXPECT_EQ(wide.y0, narrow.y0);
    EXPECT_EQ(wide.x0, narrow.x0);  // both centred on x = 400
}

struct BlankCase {
    const char* name;
    float width, height;
    const char* text;
};

class LabelBlankTest : public testing::TestWithParam<BlankCase> {};

TEST_P(LabelBlankTest, DrawsNothing) {
    const BlankCase& c = GetParam();
    Label label(100, 100, c.width, c.height, c.text, 1, 1, 1, 1);
    renderWith([&] { label.draw(); });
    EXPECT_EQ(countPixelsNot(0, 0, 800, 600, black), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LabelBlankTest,
    testing::Values(BlankCase{"EmptyText", 300, 40, ""}, BlankCase{"ZeroWidth", 0, 40, "Play"},
                    BlankCase{"ZeroHeight", 300, 0, "Play"}, BlankCase{"ZeroBox", 0, 0, "Play"}),
    [](const testing::TestParamInfo<BlankCase>& info) { return info.param.name; });

// Every pixel the text touches is a shade of its colour (pure green here)
// over the black background; nothing else is drawn.
TEST(LabelColour, TextIsDrawnInTheLabelsColour) {
    Label label(250, 280, 300, 40, "Credits", 0, 1, 0, 1);
    renderWith([&] { label.draw(); });
    std::vector<unsigned char> pixels(800 * 600 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    int inked = 0;
    int brightest = 0;
    int offColour = 0;
    for (size_t i = 0; i < pixels.size(); i += 3) {
        if (pixels[i + 1] > 8) {
            ++inked;
            brightest = std::max<int>(brightest, pixels[i + 1]);
        }
        if (pixels[i] > 3 || pixels[i + 2] > 3) {
            ++offColour;
        }
    }
    EXPECT_GT(inked, 100);
    EXPECT_GE(brightest, 250);
    EXPECT_EQ(offColour, 0);
}

}  // namespace
