// A Button's face, bevel and caption in each of its three looks, as they land
// in the window.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/Frame.h"
#include "gui/Button.h"
#include "gui/Label.h"
#include "support/PixelProbe.h"

namespace {

const Rgb black{0, 0, 0};

// 0.85, 0.75, 0.7 and 0.6 grey.
const Rgb bright{217, 217, 217};
const Rgb face{191, 191, 191};
const Rgb edge{179, 179, 179};
const Rgb shadow{153, 153, 153};

// Pixels whose red stands clearly above their green: the hover caption over
// the grey face.
bool reddish(const unsigned char* p) {
    return p[0] > p[1] + 24 && p[0] > p[2] + 24;
}

// Pixels clearly darker than the face: the dark caption.
bool darkish(const unsigned char* p) {
    return p[0] < 150 && p[1] < 150 && p[2] < 150;
}

// Counts the pixels of [x0, x1) x [y0, y1) that match and, if box is given
// and any matched, stores the smallest box around them.
int findInk(int x0, int y0, int x1, int y1, bool (*matches)(const unsigned char*), PixelBox* box) {
    std::vector<unsigned char> pixels(800 * 600 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    int count = 0;
    PixelBox b{x1, y1, x0, y0};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (matches(pixels.data() + (y * 800 + x) * 3)) {
                ++count;
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1);
                b.y1 = std::max(b.y1, y + 1);
            }
        }
    }
    if (count > 0 && box != nullptr) {
        *box = b;
    }
    return count;
}

struct LookCase {
    const char* name;
    void (Button::*show)();
    Rgb face;
    Rgb upper;
    Rgb lower;
    bool redCaption;
};

class ButtonLookRenderTest : public testing::TestWithParam<LookCase> {};

// The button covers (100, 100) to (300, 150); the bevel is 2.5 wide, so the
// strips cover pixels 100-101 and 298-299 across, 100-101 and 148-149 up.
TEST_P(ButtonLookRenderTest, FaceBevelAndCaption) {
    const LookCase& c = GetParam();
    Button button(100, 100, 200, 50, "Play");
    (button.*c.show)();
    renderWith([&] { button.draw(); });

    PixelProbe probe(std::string("button_look_") + c.name);
    probe.expect(105, 105, c.face);  // face, clear of the caption box
    probe.expect(295, 145, c.face);
    probe.expect(101, 125, c.upper);  // left strip
    probe.expect(200, 148, c.upper);  // top strip
    probe.expect(200, 101, c.lower);  // bottom strip
    probe.expect(298, 125, c.lower);  // right strip
    probe.expect(101, 148, c.upper);  // top-left corner
    probe.expect(298, 148, c.lower);  // top-right corner
    probe.expect(101, 101, c.lower);  // bottom-left corner
    probe.expect(298, 101, c.lower);  // bottom-right corner
    probe.expect(99, 125, black);     // nothing outside the box
    probe.expect(300, 125, black);
    probe.expect(200, 99, black);
    probe.expect(200, 150, black);
    EXPECT_EQ(probe.failures(), "");

    const int red = findInk(100, 100, 300, 150, reddish, nullptr);
    const int dark = findInk(100, 100, 300, 150, darkish, nullptr);
    if (c.redCaption) {
        EXPECT_GT(red, 50);
        EXPECT_EQ(dark, 0);
    } else {
        EXPECT_EQ(red, 0);
        EXPECT_GT(dark, 50);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ButtonLookRenderTest,
    testing::Values(LookCase{"Normal", &Button::showNormal, face, edge, shadow, false},
                    LookCase{"Hover", &Button::showHover, bright, edge, edge, true},
                    LookCase{"Pressed", &Button::showPressed, bright, edge, edge, false}),
    [](const testing::TestParamInfo<LookCase>& info) { return info.param.name; });

TEST(ButtonCaption, BoxSitsBevelWidthOffTheCentre) {
    Button button(0, 0, 200, 50, "Play");
    renderWith([&] { button.draw(); });
    EXPECT_NEAR(button.label.x, 19.625f, 1e-3);
    EXPECT_NEAR(button.label.y, 8.375f, 1e-3);
    EXPECT_NEAR(button.label.width, 165.75f, 1e-3);
    EXPECT_NEAR(button.label.height, 38.25f, 1e-3);

    // The box follows the button, however it got where it is.
    button.move(100, 200);
    renderWith([&] { button.draw(); });
    EXPECT_NEAR(button.label.x, 119.625f, 1e-3);
    EXPECT_NEAR(button.label.y, 208.375f, 1e-3);
}

// The red caption ink is exactly a Label's ink in the caption box. Red over
// any grey or black raises red above green by the same amount, so one test
// for red ink serves over the face, the bevel and the background alike.
TEST(ButtonCaption, DrawnAsALabelInTheCaptionBox) {
    Button button(100, 100, 200, 50, "Play");
    button.showHover();
    renderWith([&] { button.draw(); });
    // The tail of the "y" hangs below the button, so search the whole window.
    PixelBox caption;
    ASSERT_GT(findInk(0, 0, 800, 600, reddish, &caption), 0);

    Label alone(119.625f, 108.375f, 165.75f, 38.25f, "Play", 0.85f, 0.1f, 0.1f, 1);
    renderWith([&] { alone.draw(); });
    PixelBox expected;
    ASSERT_GT(findInk(0, 0, 800, 600, reddish, &expected), 0);
    // A pixel of slack for rounding where a faint edge meets the threshold.
    EXPECT_NEAR(caption.x0, expected.x0, 1);
    EXPECT_NEAR(caption.x1, expected.x1, 1);
    EXPECT_NEAR(caption.y0, expected.y0, 1);
    EXPECT_NEAR(caption.y1, expected.y1, 1);
}

TEST(ButtonCaption, ColourIsTheLooksNotTheLabels) {
    Button button(100, 100, 200, 50, "Play");
    button.label.color = Color{0, 1, 0, 1};
    renderWith([&] { button.draw(); });
    EXPECT_EQ(
        findInk(
            100, 100, 300, 150, [](const unsigned char* p) { return p[1] > p[0] + 24; }, nullptr),
        0);
    EXPECT_FLOAT_EQ(button.label.color.green, 0.1f);
}

TEST(ButtonRedraw, LooksAskForARedrawConstructionDoesNot) {
    redrawIfNeeded();
    Button button(0, 0, 200, 50, "Play");
    EXPECT_FALSE(redrawPending());
    for (void (Button::*show)() : {&Button::showNormal, &Button::showHover, &Button::showPressed}) {
        redrawIfNeeded();
        (button.*show)();
        EXPECT_TRUE(redrawPending());
    }
    redrawIfNeeded();
}

}  // namespace
