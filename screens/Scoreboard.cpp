#include "screens/Scoreboard.h"

#include <cstdio>
#include <string>

#include "screens/AverageText.h"

namespace {
// Single-precision on purpose: the captions take two thirds of the width, the
// values the rest less a 10-unit gap.
const float captionShare = 0.6666667f;
const float rowShare = 0.2f;
const float valueShare = 0.33333334f;

Label* whiteLabel(float x, float y, float width, float height, const char* text) {
    return new Label(x, y, width, height, text, 1, 1, 1, 1);
}

std::string formatInt(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}
}  // namespace

Scoreboard::Scoreboard(float x, float y, float width, float height)
    : Widget(x, y, width, height, nullptr) {
    const float captionWidth = width * captionShare;
    const float rowHeight = height * rowShare;
    const float valueX = captionWidth + 10;
    const float valueWidth = width * valueShare - 10;

    // Rows from the bottom up: Average, Worst, Best, Lost, Win.
    Label** captions[] = {&averageCaption, &worstCaption, &bestCaption, &lostCaption, &winCaption};
    Label** values[] = {&averageValue, &worstValue, &bestValue, &lostValue, &winValue};
    const char* captionTexts[] = {"Average", "Worst", "Best", "Lost", "Win"};
    float rowY = 0;
    for (int row = 0; row < 5; ++row) {
        *captions[row] = whiteLabel(0, rowY, captionWidth, rowHeight, captionTexts[row]);
        *values[row] = whiteLabel(valueX, rowY, valueWidth, rowHeight, "0");
        rowY += rowHeight;
    }
    for (Label** caption : captions) {
        addChild(*caption);
    }
    for (Label** value : values) {
        addChild(*value);
    }
}

Scoreboard::~Scoreboard() = default;

void Scoreboard::updateFrom(const PlayerRecord& record) {
    winValue->text = formatInt(record.wins());
    lostValue->text = formatInt(record.losses());
    // Tries per round stay far below INT_MAX.
    bestValue->text = formatInt(static_cast<int>(record.best()));
    worstValue->text = formatInt(static_cast<int>(record.worst()));
    averageValue->text = averageText(record);
}
