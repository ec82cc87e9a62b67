#include "gui/TextField.h"

#include <cstddef>
#include <string>

#include "gui/Redraw.h"

namespace {
const int enterCode = 13;
const int lineFeedCode = 10;
const int backspaceCode = 8;

// The letters, digits, punctuation and white space of the "C" locale, tested
// as ranges so that the process locale cannot widen the set: the printable
// ASCII codes and the white-space controls tab to carriage return.
bool typeable(int code, bool numericOnly) {
    if (numericOnly) {
        return code >= '0' && code <= '9';
    }
    return (code >= 32 && code <= 126) || (code >= 9 && code <= 13);
}
}  // namespace

TextField::TextField(float x, float y, float width, float height, const char* text)
    : Button(x, y, width, height, text) {}

void TextField::mouseEntered(float x, float y) {
    Widget::mouseEntered(x, y);
}

void TextField::mouseExited(float x, float y) {
    Widget::mouseExited(x, y);
}

void TextField::leftPressed(float x, float y) {
    Widget::leftPressed(x, y);
}

void TextField::leftReleased(float x, float y) {
    Widget::leftReleased(x, y);
}

void TextField::leftClicked(float x, float y) {
    toggleFocus();
    Widget::leftClicked(x, y);
}

void TextField::focusGained() {
    showHover();
}

void TextField::focusLost() {
    showNormal();
}

void TextField::keyTyped(int key) {
    const int code = key & 0xFF;
    if (code == enterCode || code == lineFeedCode) {
        if (onEnter != nullptr && !label.getText().empty()) {
            onEnter(enterData);
        }
    } else if (code == backspaceCode) {
        backspace();
    } else if (typeable(code, numericOnly)) {
        append(code);
    }
}

void TextField::append(int key) {
    std::string text = label.getText();
    // >= rather than ==, so a longer text written by the owner is not grown.
    // Any negative limit means none.
    if (maxLength >= 0 && text.size() >= static_cast<std::size_t>(maxLength)) {
        return;
    }
    text.push_back(static_cast<char>(key));
    label.text = text;
    requestRedraw();
}

void TextField::backspace() {
    std::string text = label.getText();
    if (text.empty()) {
        return;
    }
    text.pop_back();
    label.text = text;
    requestRedraw();
}
