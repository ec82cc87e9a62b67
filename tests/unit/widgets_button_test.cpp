// A Button's looks and keyboard focus as the pointer enters, leaves, presses
// and releases; no drawing involved.
#include <gtest/gtest.h>

#include <vector>

#include "gui/Button.h"
#include "gui/Focus.h"

namespace {

// Plays lists of pointer events on a button inside a screen widget and compares the look, focus
// and click count at the end with a table. Events go in through the screen's dispatch calls; send
// turns event names into coordinates, and lookOf reduces the button's colour roles to one named
// look. A second fixture puts two buttons on one screen, to test focus moving between them and
// palettes staying apart.
enum class Look { Normal, Hover, Pressed, Mixed };

// Also fails (Mixed) when a role points outside the Button's own palette.
Look lookOf(const Button& b) {
    if (b.upperEdgeColor != &b.edgeColor) {
        return Look::Mixed;
    }
    // Addresses are compared, not colour values: two palette entries of equal colour still count
    // as different roles, and a test may recolour the palette without changing the look.
    if (b.faceColor == &b.normalFaceColor && b.lowerEdgeColor == &b.shadowColor &&
        b.textColor == &b.darkTextColor) {
        return Look::Normal;
    }
    // Hover and Pressed share the bright face and the lower edge; the text colour alone tells them
    // apart, and any third one falls through to Mixed.
    if (b.faceColor == &b.brightFaceColor && b.lowerEdgeColor == &b.edgeColor) {
        if (b.textColor == &b.hoverTextColor) {
            return Look::Hover;
        }
        if (b.textColor == &b.darkTextColor) {
            return Look::Pressed;
        }
    }
    return Look::Mixed;
}

enum class Ev { MoveIn, MoveOut, PressIn, ReleaseIn, ReleaseOut };

struct LookCase {
    const char* name;
    std::vector<Ev> events;
    Look look;
    bool focused;
    int clicks;
};

// screen (0, 0, 800 x 600) > button (100, 100, 200 x 50)
class ButtonLookTest : public testing::TestWithParam<LookCase> {
protected:
    ButtonLookTest() : screen(0, 0, 800, 600, nullptr) {
        button = new Button(100, 100, 200, 50, "Play");
        button->onLeftClicked = [](void* data) { ++*static_cast<int*>(data); };
        button->clickData = &clicks;
        screen.addChild(button);
    }
    // Focus is process-wide: nobody may hold it once the widgets are gone.
    void TearDown() override { setFocus(nullptr, nullptr); }

    void send(Ev e) {
        // (200, 125) is the middle of the button, which spans 100 to 300 across and 100 to 150
        // down; (500, 500) is off the button but still on the screen.
        const float inX = 200, inY = 125, outX = 500, outY = 500;
        switch (e) {
        case Ev::MoveIn: screen.dispatchMotion(inX, inY); break;
        case Ev::MoveOut: screen.dispatchMotion(outX, outY); break;
        case Ev::PressIn: screen.dispatchLeftDown(inX, inY); break;
        case Ev::ReleaseIn: screen.dispatchLeftUp(inX, inY); break;
        case Ev::ReleaseOut: screen.dispatchLeftUp(outX, outY); break;
        }
    }

    Widget screen;
    Button* button;
    int clicks = 0;
};

// The checks come only after the last event, so a state on the way needs its own row: Pressed is
// the first two steps of Clicked.
TEST_P(ButtonLookTest, LookFocusAndClicksFollowThePointer) {
    const LookCase& c = GetParam();
    for (Ev e : c.events) {
        send(e);
    }
    EXPECT_EQ(lookOf(*button), c.look);
    EXPECT_EQ(button->hasFocus(), c.focused);
    EXPECT_EQ(clicks, c.clicks);
}

// A press toggles the focus: in PressedAgain the first press takes it, the second gives it up, and
// the one click comes from the release between them. Leaving while pressed cancels the click, so
// DraggedOutAndBack ends with 0 clicks although the release lands inside.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonLookTest,
    testing::Values(
        LookCase{"Constructed", {}, Look::Normal, false, 0},
        LookCase{"Entered", {Ev::MoveIn}, Look::Hover, false, 0},
        LookCase{"Left", {Ev::MoveIn, Ev::MoveOut}, Look::Normal, false, 0},
        LookCase{"Pressed", {Ev::MoveIn, Ev::PressIn}, Look::Pressed, true, 0},
        LookCase{"PressedWithoutMotion", {Ev::PressIn}, Look::Pressed, true, 0},
        LookCase{"Clicked", {Ev::MoveIn, Ev::PressIn, Ev::ReleaseIn}, Look::Hover, true, 1},
        LookCase{"DraggedOut", {Ev::MoveIn, Ev::PressIn, Ev::MoveOut}, Look::Normal, true, 0},
        LookCase{"DraggedOutReleasedOutside",
                 {Ev::MoveIn, Ev::PressIn, Ev::MoveOut, Ev::ReleaseOut},
                 Look::Normal,
                 true,
                 0},
        LookCase{"DraggedOutAndBack",
                 {Ev::MoveIn, Ev::PressIn, Ev::MoveOut, Ev::MoveIn, Ev::ReleaseIn},
                 Look::Hover,
                 true,
                 0},
        LookCase{"PressedAgain",
                 {Ev::MoveIn, Ev::PressIn, Ev::ReleaseIn, Ev::PressIn},
                 Look::Pressed,
                 false,
                 1},
        LookCase{"ClickedTwice",
                 {Ev::MoveIn, Ev::PressIn, Ev::ReleaseIn, Ev::PressIn, Ev::ReleaseIn},
                 Look::Hover,
                 false,
                 2}),
    [](const testing::TestParamInfo<LookCase>& info) { return info.param.name; });

// screen > first (100, 100) and second (100, 300), both 200 x 50
class ButtonPairTest : public testing::Test {
protected:
    ButtonPairTest() : screen(0, 0, 800, 600, nullptr) {
        first = new Button(100, 100, 200, 50, "First");
        second = new Button(100, 300, 200, 50, "Second");
        screen.addChild(first);
        screen.addChild(second);
    }
    void TearDown() override { setFocus(nullptr, nullptr); }

    void click(float x, float y) {
        screen.dispatchLeftDown(x, y);
        screen.dispatchLeftUp(x, y);
    }

    Widget screen;
    Button* first;
    Button* second;
};

// The third click also shows that first really lost the focus to second: had it still counted
// itself as focused, this press would have toggled the focus off.
TEST_F(ButtonPairTest, PressingAnotherButtonMovesTheFocus) {
    click(200, 125);
    EXPECT_EQ(focusedListener(), first);
    click(200, 325);
    EXPECT_EQ(focusedListener(), second);
    click(200, 125);
    EXPECT_EQ(focusedListener(), first);
}

TEST_F(ButtonPairTest, ClickCallbackRunsBeforeTheHoverLook) {
    struct Seen {
        Button* button;
        // Starts as Mixed, which the test does not expect, so a callback that never ran fails the
        // check too.
        Look look;
    } seen{first, Look::Mixed};
    first->onLeftClicked = [](void* data) {
        Seen* s = static_cast<Seen*>(data);
        s->look = lookOf(*s->button);
    };
    first->clickData = &seen;
    screen.dispatchMotion(200, 125);
    click(200, 125);
    EXPECT_EQ(seen.look, Look::Pressed);
    EXPECT_EQ(lookOf(*first), Look::Hover);
}

TEST_F(ButtonPairTest, EachButtonHasItsOwnPalette) {
    first->normalFaceColor = Color{0, 1, 0, 1};
    first->hoverTextColor = Color{0, 0, 1, 1};
    // second was built before first was recoloured and later is built after it, so existing and
    // new buttons alike must keep the default colours.
    Button later(0, 0, 10, 10, "");
    for (const Button* b : {second, &later}) {
        EXPECT_FLOAT_EQ(b->normalFaceColor.green, 0.75f);
        EXPECT_FLOAT_EQ(b->hoverTextColor.red, 0.85f);
        EXPECT_EQ(b->faceColor, &b->normalFaceColor);
    }
}

TEST_F(ButtonPairTest, CaptionIsAMemberNotAChild) {
    EXPECT_TRUE(first->children.empty());
    EXPECT_EQ(first->label.getText(), "First");
}

}  // namespace
