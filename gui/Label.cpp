#include "gui/Label.h"

#include "graphics/Graphics.h"

Label::Label(float x, float y, float width, float height, const char* text, float red, float green,
             float blue, float alpha)
    : Widget(x, y, width, height, nullptr), text(text), color{red, green, blue, alpha} {}

Label::~Label() = default;

void Label::draw() {
    const float length = graphics::textWidth(text.c_str());
    const float lineHeight = graphics::textHeight(text.c_str());
    // The smaller of the two ratios wins. An empty text has no width ratio,
    // so the height one is taken rather than dividing by zero.
    float scale = height / lineHeight;
    if (length > 0 && width / length < scale) {
        scale = width / length;
    }
    graphics::setColor(color.red, color.green, color.blue, color.alpha);
    // Centres the band from the baseline to the top of the tallest glyphs;
    // descenders hang below it, outside the box if need be.
    graphics::drawText(x + (width - scale * length) / 2, y + (height - scale * lineHeight) / 2,
                       text.c_str(), scale);
    Widget::draw();
}

std::string Label::getText() const {
    return text;
}
