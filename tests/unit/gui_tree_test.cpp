// The component tree: how children are placed, grown into and destroyed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gui/Widget.h"

namespace {

// A plain rectangle for expectations. Whether x and y are relative or absolute depends on the
// field that holds it.
struct Box {
    float x, y, width, height;
};

// Compares with a tolerance of a few float steps; what names the case in a failure.
void expectBox(const Shape& s, Box b, const char* what) {
    EXPECT_FLOAT_EQ(s.x, b.x) << what;
    EXPECT_FLOAT_EQ(s.y, b.y) << what;
    EXPECT_FLOAT_EQ(s.width, b.width) << what;
    EXPECT_FLOAT_EQ(s.height, b.height) << what;
}

struct AddChildCase {
    const char* label;
    Box child;       // as built, relative to the parent
    Box childAfter;  // absolute, once added
    Box parentAfter;
};

TEST(AddChild, MovesTheChildAndGrowsOnlyRightAndUp) {
    // A parent at (100, 100) sized 50 by 50 has its far edges at relative 50. In the second row
    // the child reaches 40 + 30 = 70 to the right and 80 up, and the parent takes on exactly those
    // sizes. A child reaching past the left or lower edge does not move the parent's origin.
    const AddChildCase cases[] = {
        {"inside: no growth", {10, 20, 30, 30}, {110, 120, 30, 30}, {100, 100, 50, 50}},
        {"past right and top edges", {40, 0, 30, 80}, {140, 100, 30, 80}, {100, 100, 70, 80}},
        {"left and below: sticks out", {-10, -10, 5, 5}, {90, 90, 5, 5}, {100, 100, 50, 50}},
        {"right edge equal: unchanged", {20, 0, 30, 10}, {120, 100, 30, 10}, {100, 100, 50, 50}},
        {"only taller", {0, 0, 10, 90}, {100, 100, 10, 90}, {100, 100, 50, 90}},
    };
    for (const AddChildCase& c : cases) {
        Widget parent(100, 100, 50, 50, nullptr);
        // Handed to the parent, which destroys it at the end of the iteration.
        Widget* child = new Widget(c.child.x, c.child.y, c.child.width, c.child.height, nullptr);
        parent.addChild(child);
        expectBox(*child, c.childAfter, c.label);
        expectBox(parent, c.parentAfter, c.label);
    }
}

TEST(AddChild, MovesAWholeSubtree) {
    Widget parent(200, 300, 10, 10, nullptr);
    Widget* subtree = new Widget(0, 0, 20, 20, nullptr);
    Widget* grandchild = new Widget(5, 5, 1, 1, nullptr);
    // Joined while the subtree is still at the origin, so the grandchild stays at (5, 5); the
    // later move by (200, 300) has to carry it along to (205, 305).
    subtree->addChild(grandchild);
    parent.addChild(subtree);
    expectBox(*subtree, {200, 300, 20, 20}, "subtree root");
    expectBox(*grandchild, {205, 305, 1, 1}, "grandchild");
}

TEST(AddChild, GrowthDoesNotTravelUpTheTree) {
    Widget grandparent(0, 0, 100, 100, nullptr);
    Widget* parent = new Widget(0, 0, 100, 100, nullptr);
    grandparent.addChild(parent);
    // Added after the parent is already in the tree. 90 + 50 widens the parent to 140, but its own
    // parent is not told, so growth that should count further up has to happen before a subtree is
    // attached.
    parent->addChild(new Widget(90, 90, 50, 50, nullptr));
    expectBox(*parent, {0, 0, 140, 140}, "parent grew");
    expectBox(grandparent, {0, 0, 100, 100}, "grandparent did not");
}

// Records its own destruction, to check the order children go in.
class Mortal : public Widget {
public:
    Mortal(std::vector<int>* log, int id) : Widget(0, 0, 1, 1, nullptr), log_(log), id_(id) {}
    ~Mortal() override { log_->push_back(id_); }

private:
    std::vector<int>* log_;
    int id_;
};

TEST(Component, DestroysChildrenFirstAddedFirst) {
    std::vector<int> log;
    {
        // The inner block ends the parent's life, so the log can be read after the destructors
        // have run.
        Widget parent(0, 0, 10, 10, nullptr);
        for (int id = 1; id <= 3; ++id) {
            parent.addChild(new Mortal(&log, id));
        }
    }
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

// Counts its paints and destructions.
class CountingDrawable : public Drawable {
public:
    // The counter lives outside the drawable, so the count can still be read once the drawable is
    // gone.
    explicit CountingDrawable(int* destroyed) : destroyed_(destroyed) {}
    ~CountingDrawable() override { ++*destroyed_; }
    void draw(float x, float y, float w, float h) override {
        ++draws;
        last = Box{x, y, w, h};
    }
    int draws = 0;
    Box last{0, 0, 0, 0};

private:
    int* destroyed_;
};

TEST(Widget, PaintsItsBackgroundOverItsBoxAndOwnsIt) {
    int destroyed = 0;
    // Borrowed for reading the paint count while the widget lives. After the block it dangles, so
    // only the counter is used.
    auto* owned = new CountingDrawable(&destroyed);
    {
        Widget w(10, 20, 30, 40, owned);
        w.draw();
        EXPECT_EQ(owned->draws, 1);
        EXPECT_FLOAT_EQ(owned->last.x, 10);
        EXPECT_FLOAT_EQ(owned->last.height, 40);
    }
    // Exactly one: the background was freed, and not twice.
    EXPECT_EQ(destroyed, 1);
}

TEST(Widget, ReplacedBackgroundStaysWithWhoeverPutItThere) {
    int destroyedFirst = 0;
    int destroyedSecond = 0;
    auto* first = new CountingDrawable(&destroyedFirst);
    auto* second = new CountingDrawable(&destroyedSecond);
    {
        Widget w(0, 0, 1, 1, first);
        // Swaps the pointer without freeing the old background, so from here on the first one is
        // the test's to delete and the second goes with the widget.
        w.setBackground(second);
    }
    EXPECT_EQ(destroyedFirst, 0);
    EXPECT_EQ(destroyedSecond, 1);
    delete first;
}

TEST(Component, HiddenChildAndItsSubtreeAreNotDrawnAndComeBackAsTheyWere) {
    // Declared before root, because the drawable still writes to it when root is torn down at the
    // end of the test.
    int destroyed = 0;
    Widget root(0, 0, 100, 100, nullptr);
    auto* panel = new Widget(0, 0, 50, 50, nullptr);
    auto* inner = new CountingDrawable(&destroyed);
    auto* leaf = new Widget(0, 0, 10, 10, inner);
    panel->addChild(leaf);
    root.addChild(panel);

    panel->setVisible(false);
    root.draw();
    EXPECT_EQ(inner->draws, 0);
    // Hiding the panel leaves the leaf's own flag alone, so showing the panel again restores the
    // subtree without remembering anything.
    EXPECT_TRUE(leaf->visible);

    panel->setVisible(true);
    root.draw();
    EXPECT_EQ(inner->draws, 1);
}

TEST(Widget, ContainsIncludesEveryEdgeAndNothingWhileHidden) {
    Widget w(10, 10, 20, 20, nullptr);
    // The box runs from 10 to 30 on both axes; all four corners belong to it.
    const float inside[][2] = {{10, 10}, {30, 30}, {10, 30}, {30, 10}, {20, 20}};
    // One point a hundredth beyond each side.
    const float outside[][2] = {{9.99f, 20}, {20, 30.01f}, {30.01f, 20}, {20, 9.99f}};
    for (auto& p : inside) {
        EXPECT_TRUE(w.contains(p[0], p[1])) << p[0] << "," << p[1];
    }
    for (auto& p : outside) {
        EXPECT_FALSE(w.contains(p[0], p[1])) << p[0] << "," << p[1];
    }
    // Comparisons with NaN are false, so containment has to be phrased as the point being within
    // the bounds. Phrased as not being outside them, it would accept NaN.
    EXPECT_FALSE(w.contains(std::nanf(""), 20));
    EXPECT_FALSE(w.contains(20, std::nanf("")));
    w.visible = false;
    EXPECT_FALSE(w.contains(20, 20));
}

TEST(Widget, FarEdgeIsComparedWithoutFloatRounding) {
    // 1.5 + 16777216 is 16777217.5 in double but rounds up to 16777218 in
    // float, which would wrongly take in the point 16777218.
    Widget w(1.5f, 0, 16777216.0f, 1, nullptr);
    // From 2^24 on, neighbouring floats are 2 apart, so these two points are the closest floats on
    // either side of the true edge at 16777217.5.
    EXPECT_TRUE(w.contains(16777216.0f, 0.5f));
    EXPECT_FALSE(w.contains(16777218.0f, 0.5f));
}

}  // namespace
