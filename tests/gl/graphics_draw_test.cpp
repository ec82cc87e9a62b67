// Flat quads, stroke text and the OpenGL switches the drawing functions leave
// behind, read back from the real window.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/Graphics.h"
#include "graphics/Picture.h"
#include "support/PixelProbe.h"

namespace {

const Rgb black{0, 0, 0};
const Rgb yellow{255, 255, 0};

// Opposite corners in every order fill the same rectangle, 100..300 x 100..200.
TEST(GraphicsDrawRect, FillsBetweenCornersInAnyOrder) {
    const struct {
        const char* name;
        float x1, y1, x2, y2;
    } cases[] = {
        {"bottom_left_first", 100, 100, 300, 200},
        {"x_reversed", 300, 100, 100, 200},
        {"y_reversed", 100, 200, 300, 100},
        {"top_right_first", 300, 200, 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        renderWith([&] {
            graphics::setColor(1, 1, 0, 1);
            graphics::drawRect(c.x1, c.y1, c.x2, c.y2);
        });
        PixelProbe probe(std::string("draw_rect_") + c.name);
        probe.expect(101, 101, yellow);
        probe.expect(298, 198, yellow);
        probe.expect(200, 150, yellow);
        probe.expect(98, 150, black);
        probe.expect(302, 150, black);
        probe.expect(200, 98, black);
        probe.expect(200, 202, black);
        EXPECT_EQ(probe.failures(), "");
    }
}

TEST(GraphicsDrawQuad, UsesVerticesInArgumentOrder) {
    // A triangle-like quad: the last two vertices coincide at the top.
    renderWith([] {
        graphics::setColor(1, 1, 0, 1);
        graphics::drawQuad(100, 100, 300, 100, 200, 300, 200, 300);
    });
    PixelProbe probe("draw_quad");
    probe.expect(200, 150, yellow);
    probe.expect(120, 250, black);  // left of the slanted edge
    probe.expect(280, 250, black);
    EXPECT_EQ(probe.failures(), "");
}

struct Switches {
    bool blend;
    bool lineSmooth;
    bool alphaTest;
    bool texture2d;
};

Switches switches() {
    return Switches{glIsEnabled(GL_BLEND) == GL_TRUE, glIsEnabled(GL_LINE_SMOOTH) == GL_TRUE,
                    glIsEnabled(GL_ALPHA_TEST) == GL_TRUE, glIsEnabled(GL_TEXTURE_2D) == GL_TRUE};
}

void expectAllOff() {
    const Switches s = switches();
    EXPECT_FALSE(s.blend);
    EXPECT_FALSE(s.lineSmooth);
    EXPECT_FALSE(s.alphaTest);
    EXPECT_FALSE(s.texture2d);
}

// Turned off afterwards, not restored, even when they were on before.
TEST(GraphicsState, TexturedQuadLeavesSwitchesOffAndColourOpaqueBlack) {
    Picture picture(nullptr);
    renderWith([&] {
        glEnable(GL_ALPHA_TEST);
        glEnable(GL_TEXTURE_2D);
        graphics::setColor(1, 0, 0, 0.5f);
        graphics::drawTexturedRect(10, 10, 50, 50, picture.texture);
    });
    expectAllOff();
    GLfloat colour[4] = {-1, -1, -1, -1};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 0.0f);
    EXPECT_EQ(colour[1], 0.0f);
    EXPECT_EQ(colour[2], 0.0f);
    EXPECT_EQ(colour[3], 1.0f);
}

TEST(GraphicsState, TextLeavesSwitchesOff) {
    renderWith([] {
        glEnable(GL_BLEND);
        glEnable(GL_LINE_SMOOTH);
        graphics::setColor(1, 1, 1, 1);
        graphics::drawText(10, 10, "state", 0.2f);
    });
    expectAllOff();
}

// The model-view matrix is pushed and popped around the glyphs.
TEST(GraphicsState, TextLeavesTheMatrixAsItWas) {
    GLfloat before[16];
    GLfloat after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    renderWith([] { graphics::drawText(123, 45, "matrix", 0.7f); });
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    EXPECT_TRUE(std::equal(before, before + 16, after));
}

TEST(GraphicsText, EmptyTextDrawsNothingAndHasNoWidth) {
    float width = -1;
    renderWith([&] {
        graphics::setColor(1, 1, 1, 1);
        width = graphics::drawText(100, 100, "", 1.0f);
    });
    EXPECT_EQ(width, 0.0f);
    EXPECT_EQ(graphics::textWidth(""), 0.0f);
    EXPECT_EQ(countPixelsNot(0, 0, 800, 600, black), 0);
}

TEST(GraphicsText, HeightIsTheSameForEveryText) {
    for (const char* text : {"", "Tellwick", "gjpqy", "|"}) {
        EXPECT_EQ(graphics::textHeight(text), 119.05f) << text;
    }
}

// The text is drawn from the start of its baseline, scaled, in the current
// colour, and the width returned is the font's length times the scale.
TEST(GraphicsText, DrawsScaledFromTheBaselineAndReturnsScaledWidth) {
    const char* text = "HELLO";  // capitals only: no descenders
    const float fontWidth = graphics::textWidth(text);
    ASSERT_GT(fontWidth, 0.0f);
    EXPECT_GT(graphics::textWidth("HELLO HELLO"), fontWidth);

    for (float scale : {0.25f, 1.0f}) {
        SCOPED_TRACE(scale);
        const float x = 100;
        const float y = 300;
        float width = 0;
        renderWith([&] {
            graphics::setColor(1, 1, 0, 1);
            width = graphics::drawText(x, y, text, scale);
        });
        EXPECT_FLOAT_EQ(width, scale * fontWidth);

        PixelBox box{};
        ASSERT_TRUE(inkBox(black, &box));
        const float top = y + graphics::textHeight(text) * scale;
        EXPECT_GE(box.x0, x - 2);
        EXPECT_LE(box.x1, x + width + 2);
        EXPECT_GT(box.x1 - box.x0, 0.8f * width);
        EXPECT_GE(box.y0, y - 2);
        EXPECT_LE(box.y1, top + 2);
        // Capitals stand about 100 of the 119 units tall.
        EXPECT_GT(box.y1 - box.y0, 0.7f * (top - y));
    }
}

// Blending is on while text is drawn: half-transparent red over blue never
// reaches full red, while opaque red does. "I" is a single stroke, so no two
// lines overlap and blend twice.
TEST(GraphicsText, ColourAlphaMakesTextTranslucent) {
    auto reddest = [](float alpha) {
        renderWith([&] {
            graphics::setColor(0, 0, 1, 1);
            graphics::drawRect(0, 0, 800, 600);
            graphics::setColor(1, 0, 0, alpha);
            graphics::drawText(50, 200, "IIII", 1.5f);
        });
        std::vector<unsigned char> frame(800 * 600 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, frame.data());
        int most = 0;
        for (std::size_t i = 0; i < frame.size(); i += 3) {
            most = std::max(most, static_cast<int>(frame[i]));
        }
        return most;
    };
    EXPECT_GT(reddest(1.0f), 240);
    const int half = reddest(0.5f);
    EXPECT_GT(half, 60);
    EXPECT_LT(half, 140);
}

}  // namespace
