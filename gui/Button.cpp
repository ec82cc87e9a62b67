#include "gui/Button.h"

#include "graphics/Graphics.h"
#include "gui/Redraw.h"

namespace {
// Every Button starts from these and keeps its own copies.
constexpr Color initialNormalFace{0.75f, 0.75f, 0.75f, 1.0f};
constexpr Color initialBrightFace{0.85f, 0.85f, 0.85f, 1.0f};
constexpr Color initialShadow{0.6f, 0.6f, 0.6f, 1.0f};
constexpr Color initialEdge{0.7f, 0.7f, 0.7f, 1.0f};
constexpr Color initialDarkText{0.1f, 0.1f, 0.1f, 1.0f};
constexpr Color initialHoverText{0.85f, 0.1f, 0.1f, 1.0f};

void setColor(const Color& c) {
    graphics::setColor(c.red, c.green, c.blue, c.alpha);
}
}  // namespace

Button::Button(float x, float y, float width, float height, const char* text)
    : Widget(x, y, width, height, nullptr), label(0, 0, 0, 0, text, 0, 0, 0, 1),
      normalFaceColor(initialNormalFace), brightFaceColor(initialBrightFace),
      shadowColor(initialShadow), edgeColor(initialEdge), darkTextColor(initialDarkText),
      hoverTextColor(initialHoverText) {
    selectLook(&normalFaceColor, &edgeColor, &shadowColor, &darkTextColor);
}

Button::~Button() = default;

void Button::selectLook(const Color* face, const Color* upperEdge, const Color* lowerEdge,
                        const Color* text) {
    faceColor = face;
    upperEdgeColor = upperEdge;
    lowerEdgeColor = lowerEdge;
    textColor = text;
}

void Button::showNormal() {
    selectLook(&normalFaceColor, &edgeColor, &shadowColor, &darkTextColor);
    requestRedraw();
}

void Button::showHover() {
    selectLook(&brightFaceColor, &edgeColor, &edgeColor, &hoverTextColor);
    requestRedraw();
}

void Button::showPressed() {
    selectLook(&brightFaceColor, &edgeColor, &edgeColor, &darkTextColor);
    requestRedraw();
}

void Button::draw() {
    const float b = bevelWidth;
    setColor(*faceColor);
    graphics::drawRect(x, y, x + width, y + height);
    // The strips overlap at the corners; drawing the lower ones last leaves
    // only the top-left corner in the upper edge colour.
    setColor(*upperEdgeColor);
    graphics::drawRect(x, y, x + b, y + height);
    graphics::drawRect(x, y + height - b, x + width, y + height);
    setColor(*lowerEdgeColor);
    graphics::drawRect(x, y, x + width, y + b);
    graphics::drawRect(x + width - b, y, x + width, y + height);

    // The caption box sits bevelWidth right of and above the exact centre,
    // which is how every screen's captions were laid out.
    const float labelWidth = (width - 2 * b) * textRatio;
    const float labelHeight = (height - 2 * b) * textRatio;
    label.x = x + b + (width - labelWidth) / 2;
    label.y = y + b + (height - labelHeight) / 2;
    label.width = labelWidth;
    label.height = labelHeight;
    label.color = *textColor;
    label.draw();

    Widget::draw();
}

void Button::mouseEntered(float x, float y) {
    showHover();
    Widget::mouseEntered(x, y);
}

void Button::mouseExited(float x, float y) {
    showNormal();
    Widget::mouseExited(x, y);
}

void Button::leftPressed(float x, float y) {
    showPressed();
    toggleFocus();
    Widget::leftPressed(x, y);
}

void Button::leftReleased(float x, float y) {
    // The dispatch only releases inside; a direct call from outside still
    // leaves a consistent look.
    if (contains(x, y)) {
        showHover();
    } else {
        showNormal();
    }
    Widget::leftReleased(x, y);
}
