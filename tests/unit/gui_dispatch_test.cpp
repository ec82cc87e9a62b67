// How pointer events travel down the tree and what each widget makes of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/Widget.h"

namespace {

using Log = std::vector<std::string>;

// Writes "name.handler" for every handler that runs, then does the default.
class Recorder : public Widget {
public:
    // Recorders have no background and do not own the log. Those of one test share it, so its
    // order is the order of handler calls across the whole tree.
    Recorder(Log* log, std::string name, float x, float y, float w, float h)
        : Widget(x, y, w, h, nullptr), log_(log), name_(std::move(name)) {}

    // An override replaces Widget's own handling, so the base call has to stay for state and
    // callbacks to work. The note comes first, which puts the event in the log before anything the
    // base call sets off.
    void mouseEntered(float x, float y) override { note("entered"), Widget::mouseEntered(x, y); }
    void mouseExited(float x, float y) override { note("exited"), Widget::mouseExited(x, y); }
    void leftPressed(float x, float y) override { note("leftPressed"), Widget::leftPressed(x, y); }
    void leftReleased(float x, float y) override {
        note("leftReleased");
        Widget::leftReleased(x, y);
    }
    void leftClicked(float x, float y) override { note("leftClicked"), Widget::leftClicked(x, y); }
    void rightPressed(float x, float y) override {
        note("rightPressed");
        Widget::rightPressed(x, y);
    }
    void rightReleased(float x, float y) override {
        note("rightReleased");
        Widget::rightReleased(x, y);
    }
    void rightClicked(float x, float y) override {
        note("rightClicked");
        Widget::rightClicked(x, y);
    }

private:
    void note(const char* what) { log_->push_back(name_ + "." + what); }
    Log* log_;
    std::string name_;
};

// root (0,0 800x600) > screen (0,0 800x600) > panel (100,100 200x200) > button (150,150 50x50)
class DispatchTest : public testing::Test {
protected:
    DispatchTest() : root(&log, "root", 0, 0, 800, 600) {
        screen = new Recorder(&log, "screen", 0, 0, 800, 600);
        panel = new Recorder(&log, "panel", 100, 100, 200, 200);
        // Child positions are relative until added: the panel at (100, 100) moves the button to
        // (150, 150), and adding the panel to the screen at (0, 0) shifts nothing further.
        button = new Recorder(&log, "button", 50, 50, 50, 50);
        panel->addChild(button);
        screen->addChild(panel);
        root.addChild(screen);
    }

    // Empties the log as it returns it, so an expectation covers just the events since the
    // previous take().
    Log take() {
        Log taken = log;
        log.clear();
        return taken;
    }

    // Declared before root, so it is built first and destroyed last, and the recorders' pointer to
    // it stays valid throughout.
    Log log;
    Recorder root;
    // These three point into the tree and are destroyed by their parents, so the fixture must not
    // delete them.
    Recorder* screen;
    Recorder* panel;
    Recorder* button;
};

TEST_F(DispatchTest, ClickGoesInnermostFirstWithClickBeforeRelease) {
    // The button covers 150 to 200 on both axes, so this point lies inside all four widgets.
    root.dispatchLeftDown(175, 175);
    EXPECT_EQ(take(), (Log{"button.leftPressed", "panel.leftPressed", "screen.leftPressed",
                           "root.leftPressed"}));
    root.dispatchLeftUp(175, 175);
    EXPECT_EQ(take(), (Log{"button.leftClicked", "button.leftReleased", "panel.leftClicked",
                           "panel.leftReleased", "screen.leftClicked", "screen.leftReleased",
                           "root.leftClicked", "root.leftReleased"}));
    EXPECT_FALSE(button->leftDown);
}

TEST_F(DispatchTest, RightButtonFollowsTheSameRules) {
    root.dispatchRightDown(175, 175);
    root.dispatchRightUp(175, 175);
    Log events = take();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0], "button.rightPressed");
    // The four presses fill places 0 to 3, so the release begins at 4 with the button.
    EXPECT_EQ(events[4], "button.rightClicked");
    EXPECT_EQ(events[5], "button.rightReleased");
}

TEST_F(DispatchTest, CallbacksGetClickDataOnlyOnLeftClick) {
    // Static, because the callbacks below capture nothing and can reach only static storage.
    static void* seen[3];
    button->clickData = &seen;
    button->onLeftClicked = [](void* data) { seen[0] = data; };
    // Turns a null argument into the address of seen[2]. A callback that never ran would leave
    // seen[1] null, so the two outcomes stay apart.
    button->onRightClicked = [](void* data) { seen[1] = data ? data : &seen[2]; };
    root.dispatchLeftDown(175, 175);
    root.dispatchLeftUp(175, 175);
    root.dispatchRightDown(175, 175);
    root.dispatchRightUp(175, 175);
    EXPECT_EQ(seen[0], &seen);
    EXPECT_EQ(seen[1], &seen[2]);  // called, and with null
}

TEST_F(DispatchTest, DraggingOutAndBackInLosesTheClick) {
    // Makes the button hovered first, so that the later move to (120, 120) counts as leaving it,
    // and leaving is what drops the pending press.
    root.dispatchMotion(175, 175);
    root.dispatchLeftDown(175, 175);
    root.dispatchMotion(120, 120);  // out of the button, still in the panel
    EXPECT_FALSE(button->leftDown);
    root.dispatchMotion(175, 175);
    take();
    root.dispatchLeftUp(175, 175);
    Log events = take();
    EXPECT_EQ(events.front(), "button.leftReleased");  // no click for the button
    // The panel never saw the pointer leave, so it still gets its click.
    EXPECT_EQ(events[1], "panel.leftClicked");
}

TEST_F(DispatchTest, PressOutsideThenReleaseInsideIsNoClick) {
    root.dispatchLeftDown(120, 120);  // panel, not button
    take();
    root.dispatchLeftUp(175, 175);
    // A click needs the press and the release on the same widget. The button saw only the release,
    // so its first event is that and no click precedes it.
    EXPECT_EQ(take().front(), "button.leftReleased");
}

TEST_F(DispatchTest, ReleaseOutsideLeavesThePressPending) {
    root.dispatchLeftDown(175, 175);
    // The point is outside the button, so the release does not reach it, and no motion came in
    // between to drop the press.
    root.dispatchLeftUp(120, 120);
    EXPECT_TRUE(button->leftDown);
}

TEST_F(DispatchTest, LeavingInOneStepExitsInnermostFirst) {
    root.dispatchMotion(175, 175);
    EXPECT_EQ(take(), (Log{"button.entered", "panel.entered", "screen.entered", "root.entered"}));
    root.dispatchMotion(500, 500);
    // (500, 500) is outside the panel, which ends at 300, but inside the screen and the root, so
    // those two report nothing.
    EXPECT_EQ(take(), (Log{"button.exited", "panel.exited"}));
}

TEST_F(DispatchTest, HiddenWidgetsSubtreeIsLeftAlone) {
    root.dispatchMotion(175, 175);
    panel->setVisible(false);
    take();
    // The next motion still reaches the children of the hidden, hovered
    // panel once, then the panel leaves; the button, still containing the
    // point, keeps its hover.
    root.dispatchMotion(176, 176);
    EXPECT_EQ(take(), (Log{"panel.exited"}));
    EXPECT_TRUE(button->hovered);
    root.dispatchLeftDown(176, 176);
    root.dispatchMotion(177, 177);
    Log events = take();
    // The hidden panel shuts the button out of the press although the button itself is still
    // visible. The second motion adds no event, since the panel has lost its hover and its
    // children are no longer visited.
    EXPECT_EQ(events, (Log{"screen.leftPressed", "root.leftPressed"}));
}

TEST_F(DispatchTest, OverlappingSiblingsAreBothServedEarlierFirst) {
    // The siblings share the square from 450 to 500, and (475, 475) is in the middle of it.
    // Serving one does not use up the event for the other.
    auto* first = new Recorder(&log, "first", 400, 400, 100, 100);
    auto* second = new Recorder(&log, "second", 450, 450, 100, 100);
    screen->addChild(first);
    screen->addChild(second);
    root.dispatchLeftDown(475, 475);
    Log events = take();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "first.leftPressed");
    EXPECT_EQ(events[1], "second.leftPressed");
}

// A click that hides the screen it sits on, as the navigation buttons do.
TEST_F(DispatchTest, CallbackHidingItsOwnScreenDoesNotCutTheDispatchShort) {
    // Static so that the callback, which captures nothing, can reach the screen.
    static Recorder* toHide;
    toHide = screen;
    button->onLeftClicked = [](void*) { toHide->setVisible(false); };
    root.dispatchLeftDown(175, 175);
    take();
    root.dispatchLeftUp(175, 175);
    Log events = take();
    // The screen is hidden during the very first event, before panel, screen and root have had
    // their turn, and all of them are still served. Whether a widget takes part must therefore not
    // be decided anew after its children have run.
    EXPECT_EQ(events, (Log{"button.leftClicked", "button.leftReleased", "panel.leftClicked",
                           "panel.leftReleased", "screen.leftClicked", "screen.leftReleased",
                           "root.leftClicked", "root.leftReleased"}));
}

TEST_F(DispatchTest, PressNeedsNoEarlierMotion) {
    root.dispatchLeftDown(175, 175);
    EXPECT_TRUE(button->leftDown);
    // The press is judged by its own coordinates, so a widget can be pressed without ever having
    // been hovered.
    EXPECT_FALSE(button->hovered);
}

}  // namespace
