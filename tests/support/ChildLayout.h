#pragma once

// Checks a container's children against a layout table: the right child in
// each place, at the right absolute box.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "gui/Component.h"

namespace fixtures {

struct ChildBox {
    const char* child;
    Component* node;
    float x, y, width, height;
};

inline void expectChildren(const Component& parent, const std::vector<ChildBox>& boxes) {
    ASSERT_EQ(parent.children.size(), boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const ChildBox& b = boxes[i];
        EXPECT_EQ(parent.children[i], b.node) << b.child << " is not child " << i;
        EXPECT_FLOAT_EQ(b.node->x, b.x) << b.child;
        EXPECT_FLOAT_EQ(b.node->y, b.y) << b.child;
        EXPECT_FLOAT_EQ(b.node->width, b.width) << b.child;
        EXPECT_FLOAT_EQ(b.node->height, b.height) << b.child;
    }
}

}  // namespace fixtures
