#pragma once

#include "gui/Button.h"
#include "gui/Callback.h"

// A Button whose caption (label.text) is edited from the keyboard. The mouse
// alone never changes its look; the look shows the focus instead:
//
//   event                                     focus                look
//   construction                              not focused          normal
//   left click (press and release inside)     taken (the previous  hover
//     while not focused                         holder hears
//                                               focusLost first)
//   left click while focused                  released             normal
//   another Button is pressed                 lost                 normal
//   pointer enters, leaves, presses, releases unchanged            unchanged
//
// Keys (low 8 bits): 10 or 13 is Enter, 8 is Backspace, anything else is
// typed if the filter lets it through.
class TextField : public Button {
public:
    // text must not be null.
    TextField(float x, float y, float width, float height, const char* text);

    // The Widget's versions, skipping the Button's look and focus changes.
    void mouseEntered(float x, float y) override;
    void mouseExited(float x, float y) override;
    void leftPressed(float x, float y) override;
    void leftReleased(float x, float y) override;
    // Toggles the focus, then runs the left-click callback.
    void leftClicked(float x, float y) override;

    void focusGained() override;
    void focusLost() override;
    void keyTyped(int key) override;

    // Adds one character unless the text already holds maxLength; requests a
    // redraw only when the text changed.
    void append(int key);
    // Removes the last character, if any; requests a redraw only then.
    void backspace();

    bool numericOnly = false;  // only the digits 0 to 9 are typed
    int maxLength = -1;        // most characters typing may produce; negative: no limit
    // Runs on Enter over a non-empty text. It reads the text and clears it
    // itself; the field leaves it alone.
    Callback onEnter = nullptr;
    void* enterData = nullptr;
};
