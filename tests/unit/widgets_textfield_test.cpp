// A text field's focus and look under the mouse, its typing and its Enter
// key; no drawing involved.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "gui/Button.h"
#include "gui/Focus.h"
#include "gui/TextField.h"

namespace {

// Drives a text field in two ways. Focus and look are tested through a screen that also holds a
// plain button, with moves, presses and releases dispatched by coordinate; typing and Enter call
// keyTyped directly on a field that stands alone, so neither a screen nor focus is needed. The
// tables describe a field that takes or drops the focus on a completed click, where a plain button
// does so on the press, and whose look follows the focus instead of the pointer.
enum class Look { Normal, Hover, Other };

// Takes the field as a Button and reads two of its colour roles by address. Hover here is the look
// of a focused field: the Entered row stays Normal with the pointer inside, and FocusedThenLeft
// keeps Hover with it outside.
Look lookOf(const Button& b) {
    if (b.faceColor == &b.normalFaceColor && b.textColor == &b.darkTextColor) {
        return Look::Normal;
    }
    if (b.faceColor == &b.brightFaceColor && b.textColor == &b.hoverTextColor) {
        return Look::Hover;
    }
    return Look::Other;
}

enum class Ev {
    MoveIn,
    MoveOut,
    PressIn,
    ReleaseIn,
    PressOut,
    ReleaseOut,
    PressOther,
    ReleaseOther
};

// screen (0, 0, 800 x 600) > field (100, 100, 200 x 40), other (100, 300, 200 x 40)
class FieldFixture {
protected:
    FieldFixture() : screen(0, 0, 800, 600, nullptr) {
        field = new TextField(100, 100, 200, 40, "");
        other = new Button(100, 300, 200, 40, "Reset");
        screen.addChild(field);
        screen.addChild(other);
    }

    // (200, 120) and (200, 320) are the middles of the field and the button; (500, 500) is on the
    // screen but right of both, which end at 300.
    void send(Ev e) {
        switch (e) {
        case Ev::MoveIn: screen.dispatchMotion(200, 120); break;
        case Ev::MoveOut: screen.dispatchMotion(500, 500); break;
        case Ev::PressIn: screen.dispatchLeftDown(200, 120); break;
        case Ev::ReleaseIn: screen.dispatchLeftUp(200, 120); break;
        case Ev::PressOut: screen.dispatchLeftDown(500, 500); break;
        case Ev::ReleaseOut: screen.dispatchLeftUp(500, 500); break;
        case Ev::PressOther: screen.dispatchLeftDown(200, 320); break;
        case Ev::ReleaseOther: screen.dispatchLeftUp(200, 320); break;
        }
    }

    Widget screen;
    TextField* field;
    Button* other;
};

// In every row focused goes with Hover and unfocused with Normal; with both checked, a look left
// behind by a focus change shows.
struct FocusCase {
    const char* name;
    std::vector<Ev> events;
    bool focused;
    Look look;
};

// FieldFixture is not a GoogleTest class itself: TestWithParam already derives from testing::Test,
// and a second copy of that base would make the fixture ambiguous.
class TextFieldFocusTest : public FieldFixture, public testing::TestWithParam<FocusCase> {
protected:
    // Focus is process-wide: nobody may hold it once the widgets are gone.
    void TearDown() override { setFocus(nullptr, nullptr); }
};

TEST_P(TextFieldFocusTest, OnlyClicksAndOtherButtonsMoveFocusAndLook) {
    const FocusCase& c = GetParam();
    for (Ev e : c.events) {
        send(e);
    }
    EXPECT_EQ(field->hasFocus(), c.focused);
    EXPECT_EQ(lookOf(*field), c.look);
}

const std::vector<Ev> click = {Ev::MoveIn, Ev::PressIn, Ev::ReleaseIn};

// The left list is a copy, so click itself stays as it is, and click + click gives six events. A
// bare brace list cannot be an operand of +, hence the spelled-out std::vector<Ev> in the table.
std::vector<Ev> operator+(std::vector<Ev> a, const std::vector<Ev>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The focus toggles on a release inside, provided the press was inside and the pointer did not
// leave between them. In ClickedTwice the second release gives the focus up; in
// FocusedThenPressedReleasedOutside the second click is never completed, so the focus stays.
// OtherButtonPressed needs no release, because the button takes the focus on its press.
INSTANTIATE_TEST_SUITE_P(
    Table, TextFieldFocusTest,
    testing::Values(
        FocusCase{"Constructed", {}, false, Look::Normal},
        FocusCase{"Clicked", click, true, Look::Hover},
        FocusCase{"ClickedWithoutMotion", {Ev::PressIn, Ev::ReleaseIn}, true, Look::Hover},
        FocusCase{"ClickedTwice", click + click, false, Look::Normal},
        FocusCase{"OtherButtonPressed", click + std::vector<Ev>{Ev::PressOther}, false,
                  Look::Normal},
        FocusCase{"OtherButtonClicked", click + std::vector<Ev>{Ev::PressOther, Ev::ReleaseOther},
                  false, Look::Normal},
        FocusCase{"ClickedAfterOtherButton",
                  std::vector<Ev>{Ev::PressOther, Ev::ReleaseOther} + click, true, Look::Hover},
        FocusCase{"Entered", {Ev::MoveIn}, false, Look::Normal},
        FocusCase{"EnteredAndLeft", {Ev::MoveIn, Ev::MoveOut}, false, Look::Normal},
        FocusCase{"Pressed", {Ev::MoveIn, Ev::PressIn}, false, Look::Normal},
        FocusCase{"PressedReleasedOutside",
                  {Ev::MoveIn, Ev::PressIn, Ev::MoveOut, Ev::ReleaseOut},
                  false,
                  Look::Normal},
        FocusCase{"DraggedOutAndBack",
                  {Ev::MoveIn, Ev::PressIn, Ev::MoveOut, Ev::MoveIn, Ev::ReleaseIn},
                  false,
                  Look::Normal},
        FocusCase{"PressedOutsideReleasedInside",
                  {Ev::PressOut, Ev::MoveIn, Ev::ReleaseIn},
                  false,
                  Look::Normal},
        FocusCase{"FocusedThenLeft", click + std::vector<Ev>{Ev::MoveOut}, true, Look::Hover},
        FocusCase{"FocusedThenPressedReleasedOutside",
                  click + std::vector<Ev>{Ev::PressIn, Ev::MoveOut, Ev::ReleaseOut}, true,
                  Look::Hover}),
    [](const testing::TestParamInfo<FocusCase>& info) { return info.param.name; });

class TextFieldTest : public FieldFixture, public testing::Test {
protected:
    void TearDown() override { setFocus(nullptr, nullptr); }
};

TEST_F(TextFieldTest, MouseStillKeepsTheWidgetStateAndCallsBack) {
    struct Seen {
        TextField* field;
        int clicks;
        // Starts false, so only a callback that runs with the focus already taken can set it.
        bool focusedAtClick;
    } seen{field, 0, false};
    field->onLeftClicked = [](void* data) {
        Seen* s = static_cast<Seen*>(data);
        ++s->clicks;
        s->focusedAtClick = s->field->hasFocus();
    };
    field->clickData = &seen;
    send(Ev::MoveIn);
    EXPECT_TRUE(field->hovered);
    send(Ev::PressIn);
    EXPECT_TRUE(field->leftDown);
    send(Ev::ReleaseIn);
    EXPECT_FALSE(field->leftDown);
    EXPECT_EQ(seen.clicks, 1);
    // The focus is taken first, then the callback runs.
    EXPECT_TRUE(seen.focusedAtClick);
}

struct TypingCase {
    const char* name;
    bool numericOnly;
    // Counts characters. The negative values tried all mean no limit, while 0 refuses every
    // character.
    int maxLength;
    const char* before;
    std::vector<int> keys;
    std::string after;
};

class TextFieldTypingTest : public testing::TestWithParam<TypingCase> {};

TEST_P(TextFieldTypingTest, KeysEditTheText) {
    const TypingCase& c = GetParam();
    // The starting text goes in before the limit is set, and the limit does not cut it:
    // OwnerTextLongerThanLimit keeps 4 characters under a limit of 2.
    TextField field(0, 0, 100, 40, c.before);
    field.numericOnly = c.numericOnly;
    field.maxLength = c.maxLength;
    for (int key : c.keys) {
        field.keyTyped(key);
    }
    EXPECT_EQ(field.label.getText(), c.after);
}

const int backspace = 8;

// In LimitFreedByBackspace 'c' is refused at length 2, backspace leaves "a", and 'd' then fits.
// DigitsOnly includes '/' and ':', the ASCII neighbours of '0' and '9'. In LowEightBitsDecide
// 0x108 acts as 8 and removes 'b', then 0x263 acts as 0x63, which is 'c'.
INSTANTIATE_TEST_SUITE_P(
    Table, TextFieldTypingTest,
    testing::Values(
        TypingCase{"DigitsUpToThree", true, 3, "", {'1', '2', 'a', '3', '4'}, "123"},
        TypingCase{"DigitsOnly", true, -1, "", {' ', '-', '+', '.', '/', '0', '9', ':', 'x'}, "09"},
        TypingCase{"AnyPrintable", false, -1, "", {'a', 'Z', ' ', '~', '!', '5'}, "aZ ~!5"},
        TypingCase{"NoLimitAtMinusOne", false, -1, "", std::vector<int>(300, 'w'),
                   std::string(300, 'w')},
        TypingCase{"NoLimitAtMinusTwo", false, -2, "", {'a', 'b', 'c'}, "abc"},
        TypingCase{
            "NoLimitAtLowestInt", false, std::numeric_limits<int>::min(), "xy", {'z'}, "xyz"},
        TypingCase{"LimitZeroRefusesAll", false, 0, "", {'a', '1', ' '}, ""},
        TypingCase{"LimitFreedByBackspace", false, 2, "ab", {'c', backspace, 'd'}, "ad"},
        TypingCase{"OwnerTextLongerThanLimit", false, 2, "abcd", {'e'}, "abcd"},
        TypingCase{"BackspaceOnEmpty", false, -1, "", {backspace, backspace, 'z'}, "z"},
        TypingCase{"BackspaceToEmpty", false, -1, "ab", {backspace, backspace, backspace}, ""},
        TypingCase{"AboveAsciiRefused", false, -1, "", {128, 200, 255, 'k'}, "k"},
        TypingCase{"LowEightBitsDecide", false, -1, "ab", {0x100 + backspace, 0x200 + 'c'}, "ac"},
        TypingCase{"EnterWithoutCallbackKeepsText", false, -1, "12", {13, 10}, "12"}),
    [](const testing::TestParamInfo<TypingCase>& info) { return info.param.name; });

struct EnterCase {
    const char* name;
    const char* text;
    bool withCallback;
    int key;
    int calls;
};

class TextFieldEnterTest : public testing::TestWithParam<EnterCase> {};

TEST_P(TextFieldEnterTest, EnterHandsNonEmptyTextToTheCallback) {
    const EnterCase& c = GetParam();
    TextField field(0, 0, 100, 40, c.text);
    int calls = 0;
    if (c.withCallback) {
        field.onEnter = [](void* data) { ++*static_cast<int*>(data); };
        field.enterData = &calls;
    }
    field.keyTyped(c.key);
    EXPECT_EQ(calls, c.calls);
    // Clearing the text is the callback's business.
    EXPECT_EQ(field.label.getText(), c.text);
}

// Carriage return (13) and line feed (10) both count as Enter. A single space is non-empty text,
// so BlankText calls back; 0x100 + 13 is 0x10D, whose low eight bits are 13.
INSTANTIATE_TEST_SUITE_P(Table, TextFieldEnterTest,
                         testing::Values(EnterCase{"EmptyReturn", "", true, 13, 0},
                                         EnterCase{"EmptyLineFeed", "", true, 10, 0},
                                         EnterCase{"NoCallback", "42", false, 13, 0},
                                         EnterCase{"Return", "42", true, 13, 1},
                                         EnterCase{"LineFeed", "42", true, 10, 1},
                                         EnterCase{"BlankText", " ", true, 13, 1},
                                         EnterCase{"HighBitsIgnored", "7", true, 0x100 + 13, 1}),
                         [](const testing::TestParamInfo<EnterCase>& info) {
                             // GoogleTest builds the test's name from this, so each must be unique
                             // in its table and contain no spaces or punctuation.
                             return info.param.name;
                         });

}  // namespace
