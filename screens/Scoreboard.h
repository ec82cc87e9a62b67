#pragma once

#include "game/PlayerRecord.h"
#include "gui/Label.h"
#include "gui/Widget.h"

// The player's statistics as five caption-and-value rows, from the top: Win,
// Lost, Best, Worst, Average. All white.
class Scoreboard : public Widget {
public:
    Scoreboard(float x, float y, float width, float height);
    ~Scoreboard() override;

    // Rewrites the five values from record; requests no redraw.
    void updateFrom(const PlayerRecord& record);

    // Children.
    Label* winCaption;
    Label* winValue;
    Label* lostCaption;
    Label* lostValue;
    Label* bestCaption;
    Label* bestValue;
    Label* worstCaption;
    Label* worstValue;
    Label* averageCaption;
    Label* averageValue;
};
