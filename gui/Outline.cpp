/*
 * Flattens the visible widget tree into a list of text items by a depth-first walk:
 * outlineChildren sorts one parent's visible children, then records or descends into each in turn.
 * Sorting is per parent, so a nested item is placed by its container's box, not by its own.
 */
#include "gui/Outline.h"

#include <algorithm>

#include "gui/AvatarButton.h"
#include "gui/Button.h"
#include "gui/Label.h"
#include "gui/TextField.h"
#include "gui/Widget.h"

namespace {
bool hasInk(const std::string& text) {
    return text.find_first_not_of(' ') != std::string::npos;
}

// An avatar's name is the one Label among its children.
std::string avatarName(const AvatarButton& avatar) {
    for (const Component* child : avatar.children) {
        if (const Label* label = dynamic_cast<const Label*>(child)) {
            return label->text;
        }
    }
    return "";
}

void outlineChildren(const Widget& parent, std::vector<OutlineItem>& items) {
    std::vector<const Widget*> order;
    for (const Component* child : parent.children) {
        const Widget* widget = static_cast<const Widget*>(child);
        if (widget->visible) {
            order.push_back(widget);
        }
    }
    // y grows upwards, so the larger top comes first: a box at y 10 with height 20 (top 30)
    // precedes one at y 5 with height 20 (top 25).
    std::stable_sort(order.begin(), order.end(), [](const Widget* a, const Widget* b) {
        const double topA = static_cast<double>(a->y) + a->height;
        const double topB = static_cast<double>(b->y) + b->height;
        if (topA != topB) {
            return topA > topB;
        }
        return a->x < b->x;
    });
    for (const Widget* widget : order) {
        // TextField and AvatarButton are both Buttons, so they are tested first; the Button branch
        // would otherwise catch them, and an avatar's name sits in a child Label.
        if (const TextField* field = dynamic_cast<const TextField*>(widget)) {
            items.push_back({OutlineItem::Field, widget, &parent, field->label.text});
        } else if (const AvatarButton* avatar = dynamic_cast<const AvatarButton*>(widget)) {
            items.push_back({OutlineItem::Avatar, widget, &parent, avatarName(*avatar)});
        } else if (const Button* button = dynamic_cast<const Button*>(widget)) {
            items.push_back({OutlineItem::Button, widget, &parent, button->label.text});
        } else if (const Label* label = dynamic_cast<const Label*>(widget)) {
            if (hasInk(label->text)) {
                items.push_back({OutlineItem::Text, widget, &parent, label->text});
            }
            outlineChildren(*widget, items);
        } else {
            outlineChildren(*widget, items);
        }
    }
}
}  // namespace

void outlineVisible(const Widget& root, std::vector<OutlineItem>& items) {
    items.clear();
    if (root.visible) {
        outlineChildren(root, items);
    }
}
