#pragma once

#include <string>
#include <vector>

class Widget;

// What is on screen as text rather than pixels, for whoever needs it that
// way (an accessibility layer, a test). Reads the tree and changes nothing.
struct OutlineItem {
    enum Kind { Text, Button, Avatar, Field };
    Kind kind;
    const Widget* widget;
    // The nearest ancestor the item was found under (never null).
    const Widget* parent;
    // A label's text, a button's caption, an avatar's name, a field's text.
    std::string text;
};

// The visible items under root (root itself excluded): Labels with some text
// other than spaces, Buttons, AvatarButtons and TextFields; a hidden widget
// hides its subtree, and a button's own children belong to the button.
// Siblings come in reading order: top edge first, then left edge, ties in
// the order they were added.
void outlineVisible(const Widget& root, std::vector<OutlineItem>& items);
