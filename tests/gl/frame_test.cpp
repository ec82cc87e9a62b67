// The repaint-on-request loop and the input callbacks, on the real window.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include "app/Frame.h"
#include "app/Input.h"
#include "app/Window.h"
#include "gui/Focus.h"
#include "gui/Widget.h"
#include "support/PixelProbe.h"

namespace {

// A root with one 100 x 100 widget at (350, 250) whose left press asks for
// three repaints.
class FrameTest : public testing::Test {
protected:
    void SetUp() override {
        // Uses up a request left by an earlier test, which would otherwise add a repaint to this
        // test's counts.
        redrawIfNeeded();
        Widget* root = rootComponent(800, 600);
        target = new Widget(350, 250, 100, 100, nullptr);
        target->onLeftPressed = [](void*) {
            requestRedraw();
            requestRedraw();
            requestRedraw();
        };
        root->addChild(target);
    }
    void TearDown() override {
        // Focus is cleared while the widgets still exist, so it cannot outlive the one it refers
        // to.
        setFocus(nullptr, nullptr);
        destroyRoot();
    }

    Widget* target = nullptr;
};

TEST_F(FrameTest, OneRepaintPerEventHoweverManyRequests) {
    unsigned long before = framesPainted();
    // (400, 300) is the widget's centre, and also the centre of the 800 x 600 root, so the hit
    // does not depend on which way y runs.
    routeButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, 300);
    EXPECT_TRUE(target->leftDown);
    EXPECT_EQ(framesPainted(), before + 1);
    EXPECT_FALSE(redrawPending());

    routeMotion(10, 10);  // asks for nothing
    EXPECT_EQ(framesPainted(), before + 1);
}

TEST_F(FrameTest, EventsThatDispatchNothingStillDoAPendingRepaint) {
    struct Event {
        const char* label;
        void (*send)();
    };
    const Event events[] = {
        {"middle button", [] { routeButton(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 400, 300); }},
        {"wheel button", [] { routeButton(3, GLUT_DOWN, 400, 300); }},
        {"key without focus", [] { keyboardCallback('5', 0, 0); }},
        {"motion over nothing", [] { routeMotion(5, 5); }},
    };
    for (const Event& e : events) {
        requestRedraw();
        // Read after the request, so only a repaint made by the event counts. That repaint also
        // clears the way for the next case.
        unsigned long before = framesPainted();
        e.send();
        EXPECT_EQ(framesPainted(), before + 1) << e.label;
        EXPECT_FALSE(target->leftDown) << e.label;
    }
}

TEST_F(FrameTest, DisplayLeavesTheRequestStanding) {
    // GLUT's own repaints (window exposed) do not answer a request: the next
    // input event still repaints.
    requestRedraw();
    display();
    EXPECT_TRUE(redrawPending());
    unsigned long before = framesPainted();
    // Nothing lies under (1, 1), so the repaint can only come from the request made before
    // display().
    routeMotion(1, 1);
    EXPECT_EQ(framesPainted(), before + 1);
}

TEST_F(FrameTest, StretchedWindowStillHitsTheRightWidget) {
    glutReshapeWindow(1024, 768);
    // The resize takes effect only as events are processed. The bound of 200 rounds makes a
    // refused resize fail the assertions below instead of hanging.
    for (int i = 0; i < 200 && windowWidth() != 1024; ++i) {
        glutMainLoopEvent();
    }
    ASSERT_EQ(windowWidth(), 1024);
    ASSERT_EQ(windowHeight(), 768);
    // Window coordinates: 512 * 800 / 1024 = 400 and 384 * 600 / 768 = 300, the widget's centre.
    // Unscaled, x = 512 would miss, as the widget ends at 450.
    mouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 512, 384);
    EXPECT_TRUE(target->leftDown);

    glutReshapeWindow(800, 600);
    for (int i = 0; i < 200 && windowWidth() != 800; ++i) {
        glutMainLoopEvent();
    }
    EXPECT_EQ(windowWidth(), 800);
    // GLUT's reshape may still be queued; later tests draw at 800 x 600.
    glViewport(0, 0, 800, 600);
}

TEST_F(FrameTest, RootIsMadeOnceAndLaterSizesAreIgnored) {
    // SetUp has already made the root at 800 x 600, so this call must return that one.
    Widget* root = rootComponent(10, 10);
    EXPECT_EQ(root, existingRoot());
    EXPECT_FLOAT_EQ(root->width, 800);
    EXPECT_FLOAT_EQ(root->height, 600);
}

}  // namespace
