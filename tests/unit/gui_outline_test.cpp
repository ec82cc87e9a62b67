// The outline of what is on screen: which widgets it names, with which text,
// in which order, and what hiding leaves out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/Button.h"
#include "gui/Label.h"
#include "gui/Outline.h"
#include "gui/TextField.h"
#include "gui/Widget.h"

namespace {

// The label has no owner until addChild() hands it to a parent, which then destroys it.
Label* label(float x, float y, const char* text) {
    return new Label(x, y, 100, 20, text, 1, 1, 1, 1);
}

// "kind:text" for each item, in order.
std::vector<std::string> outline(const Widget& root) {
    std::vector<OutlineItem> items;
    outlineVisible(root, items);
    std::vector<std::string> names;
    // Indexed by the item's kind, so the order here has to follow the numeric values of the kinds.
    const char* kinds[] = {"text", "button", "avatar", "field"};
    for (const OutlineItem& item : items) {
        names.push_back(std::string(kinds[item.kind]) + ":" + item.text);
    }
    return names;
}

TEST(Outline, NamesEachKindWithItsTextInReadingOrder) {
    Widget root(0, 0, 800, 600, nullptr);
    // Added bottom first: the outline reads from the top.
    root.addChild(new Button(300, 20, 200, 30, "Back"));
    TextField* field = new TextField(400, 450, 100, 40, "");
    // Typed text sits in the field's inner label, and that is where the outline has to take it
    // from.
    field->label.text = "42";
    root.addChild(field);
    root.addChild(new Button(520, 450, 100, 40, "Reset"));
    root.addChild(label(400, 510, "Guess lower"));
    root.addChild(label(100, 560, "Heading"));
    root.addChild(label(400, 300, " "));  // a blank line says nothing
    // A larger y is higher on screen, so 560 comes before 510, then the two at 450 with the left
    // one first, and 20 last. The blank label at 300 yields no item at all.
    const std::vector<std::string> expected = {"text:Heading", "text:Guess lower", "field:42",
                                               "button:Reset", "button:Back"};
    EXPECT_EQ(outline(root), expected);
}

TEST(Outline, HiddenWidgetsTakeTheirSubtreeAlong) {
    struct Case {
        const char* what;
        bool screenVisible;
        bool labelVisible;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"all shown", true, true, {"text:Title", "button:Play"}},
        {"label hidden", true, false, {"button:Play"}},
        {"screen hidden", false, true, {}},
    };
    // A new tree per case keeps flags from leaking between rows. In the last row title and button
    // are still marked visible themselves; the hidden screen alone removes them.
    for (const Case& c : cases) {
        Widget root(0, 0, 800, 600, nullptr);
        Widget* screen = new Widget(0, 0, 800, 600, nullptr);
        Label* title = label(100, 500, "Title");
        screen->addChild(title);
        screen->addChild(new Button(100, 300, 200, 50, "Play"));
        root.addChild(screen);
        screen->visible = c.screenVisible;
        title->visible = c.labelVisible;
        EXPECT_EQ(outline(root), c.expected) << c.what;
    }
}

TEST(Outline, NestedItemsKnowTheirParentAndAButtonKeepsItsChildren) {
    Widget root(0, 0, 800, 600, nullptr);
    // Adding a label shifts it by the panel's position, so the two end up at heights 478 and 410,
    // both above the button at 100, which fixes the order of the items.
    Widget* panel = new Widget(10, 400, 300, 128, nullptr);
    panel->addChild(label(138, 78, "Random Joe"));
    panel->addChild(label(138, 10, "got it in 7 tries"));
    root.addChild(panel);
    Button* button = new Button(400, 100, 200, 50, "Play");
    button->addChild(label(0, 0, "inside the button"));
    root.addChild(button);

    std::vector<OutlineItem> items;
    outlineVisible(root, items);
    // Two labels and the button. The plain panel has no item of its own, and the label inside the
    // button is left out because the button stands for its contents.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "Random Joe");
    // The parent is reported although the panel itself is not listed, so items that belong
    // together can still be grouped.
    EXPECT_EQ(items[0].parent, panel);
    EXPECT_EQ(items[1].text, "got it in 7 tries");
    EXPECT_EQ(items[1].parent, panel);
    EXPECT_EQ(items[2].widget, button);
    EXPECT_EQ(items[2].parent, &root);
}

}  // namespace
