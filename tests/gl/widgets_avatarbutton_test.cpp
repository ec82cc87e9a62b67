// Portrait buttons: which portrait is on show as the pointer moves, presses
// and releases, who frees which portrait, and what lands in the window.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/Picture.h"
#include "gui/AvatarButton.h"
#include "gui/Focus.h"
#include "gui/Label.h"
#include "gui/Outline.h"
#include "gui/PortraitPair.h"
#include "support/PixelProbe.h"

namespace {

// The built-in 2 x 2 image, counting its own destructions.
class CountedPicture : public Picture {
public:
    explicit CountedPicture(int* deaths) : Picture(nullptr), deaths_(deaths) {}
    ~CountedPicture() override { ++*deaths_; }

private:
    int* deaths_;
};

enum class Ev { MoveIn, MoveOut, PressIn, ReleaseIn };

// button (100, 100, 128 x 160), portraits 128 x 128, dispatched to directly.
class AvatarButtonFixture {
protected:
    AvatarButtonFixture() {
        normal = new CountedPicture(&normalDeaths);
        hover = new CountedPicture(&hoverDeaths);
        PortraitPair pair{normal, hover};
        button = new AvatarButton(100, 100, 128, 160, &pair, 128, 128, "Ann", Color{1, 1, 1, 1});
    }
    virtual ~AvatarButtonFixture() { destroy(); }

    // A press toggles the focus onto the button; it must not outlive it.
    void destroy() {
        setFocus(nullptr, nullptr);
        delete button;
        button = nullptr;
    }

    void send(Ev e) {
        switch (e) {
        case Ev::MoveIn: button->dispatchMotion(164, 180); break;
        case Ev::MoveOut: button->dispatchMotion(500, 500); break;
        case Ev::PressIn: button->dispatchLeftDown(164, 180); break;
        case Ev::ReleaseIn: button->dispatchLeftUp(164, 180); break;
        }
    }

    int normalDeaths = 0;
    int hoverDeaths = 0;
    Picture* normal;
    Picture* hover;
    AvatarButton* button;
};

struct PortraitCase {
    const char* name;
    std::vector<Ev> events;
    bool hoverShown;
    bool leftDown;
};

class AvatarPortraitTest : public AvatarButtonFixture,
                           public testing::TestWithParam<PortraitCase> {};

// Each row also destroys the button with that portrait on show: both
// portraits must be freed exactly once whichever it is.
TEST_P(AvatarPortraitTest, PortraitFollowsThePointerAndIsFreedOnce) {
    const PortraitCase& c = GetParam();
    for (Ev e : c.events) {
        send(e);
    }
    Picture* expected = c.hoverShown ? hover : normal;
    EXPECT_EQ(button->shownPicture, expected);
    EXPECT_EQ(button->pictureWidget->background, expected);
    EXPECT_EQ(button->leftDown, c.leftDown);
    destroy();
    EXPECT_EQ(normalDeaths, 1);
    EXPECT_EQ(hoverDeaths, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AvatarPortraitTest,
    testing::Values(PortraitCase{"Constructed", {}, false, false},
                    PortraitCase{"Entered", {Ev::MoveIn}, true, false},
                    PortraitCase{"Left", {Ev::MoveIn, Ev::MoveOut}, false, false},
                    PortraitCase{"Pressed", {Ev::MoveIn, Ev::PressIn}, true, true},
                    // The release shows the normal portrait although the pointer stays,
                    // and leaves leftDown set until the pointer goes.
                    PortraitCase{"Released", {Ev::MoveIn, Ev::PressIn, Ev::ReleaseIn}, false, true},
                    PortraitCase{"ReleasedAndLeft",
                                 {Ev::MoveIn, Ev::PressIn, Ev::ReleaseIn, Ev::MoveOut},
                                 false,
                                 false},
                    PortraitCase{"ReleasedAndEnteredAgain",
                                 {Ev::MoveIn, Ev::PressIn, Ev::ReleaseIn, Ev::MoveOut, Ev::MoveIn},
                                 true,
                                 false}),
    [](const testing::TestParamInfo<PortraitCase>& info) { return info.param.name; });

class AvatarButtonTest : public AvatarButtonFixture, public testing::Test {};

TEST_F(AvatarButtonTest, ClickRunsBeforeThePortraitReturnsReleaseCallbackNever) {
    struct Seen {
        AvatarButton* button;
        void* data;
        Picture* shownAtClick;
        int clicks;
        int releases;
    } seen{button, nullptr, nullptr, 0, 0};
    button->onLeftClicked = [](void* data) {
        Seen* s = static_cast<Seen*>(data);
        s->data = data;
        s->shownAtClick = s->button->shownPicture;
        ++s->clicks;
    };
    button->clickData = &seen;
    button->onLeftReleased = [](void*) { ADD_FAILURE() << "onLeftReleased was called"; };
    send(Ev::MoveIn);
    send(Ev::PressIn);
    send(Ev::ReleaseIn);
    EXPECT_EQ(seen.clicks, 1);
    EXPECT_EQ(seen.data, &seen);
    EXPECT_EQ(seen.shownAtClick, hover);
    EXPECT_EQ(button->shownPicture, normal);
}

TEST_F(AvatarButtonTest, PressTogglesTheFocusLikeAnyButton) {
    send(Ev::PressIn);
    EXPECT_EQ(focusedListener(), button);
}

struct GeometryCase {
    const char* name;
    float width, height, pictureWidth, pictureHeight;
    float pictureX, pictureY;  // expected, absolute
    float nameHeight;
};

class AvatarGeometryTest : public testing::TestWithParam<GeometryCase> {};

TEST_P(AvatarGeometryTest, PortraitOnTopCentredNameUnderneath) {
    const GeometryCase& c = GetParam();
    PortraitPair pair{new Picture(nullptr), new Picture(nullptr)};
    AvatarButton button(100, 200, c.width, c.height, &pair, c.pictureWidth, c.pictureHeight, "Ann",
                        Color{1, 1, 1, 1});
    ASSERT_EQ(button.children.size(), 2u);
    EXPECT_EQ(button.children[0], button.pictureWidget);
    const Widget& picture = *button.pictureWidget;
    EXPECT_FLOAT_EQ(picture.x, c.pictureX);
    EXPECT_FLOAT_EQ(picture.y, c.pictureY);
    EXPECT_FLOAT_EQ(picture.width, c.pictureWidth);
    EXPECT_FLOAT_EQ(picture.height, c.pictureHeight);
    const auto* name = dynamic_cast<const Label*>(button.children[1]);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, "Ann");
    EXPECT_FLOAT_EQ(name->x, 100);
    EXPECT_FLOAT_EQ(name->y, 200);
    EXPECT_FLOAT_EQ(name->width, c.width);
    EXPECT_FLOAT_EQ(name->height, c.nameHeight);
    // The children fit, so the button keeps its box.
    EXPECT_FLOAT_EQ(button.width, c.width);
    EXPECT_FLOAT_EQ(button.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AvatarGeometryTest,
    testing::Values(GeometryCase{"AvatarScreen", 128, 160, 128, 128, 100, 232, 32},
                    GeometryCase{"NarrowPortrait", 200, 160, 64, 100, 168, 260, 60},
                    GeometryCase{"PortraitFillsTheHeight", 128, 128, 128, 128, 100, 200, 0}),
    [](const testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

// The portrait is shown upright over (100, 132)-(228, 260) and the name in
// the strip below; the Button's face and bevel are not drawn.
TEST_F(AvatarButtonTest, DrawsPortraitAndNameWithoutAFace) {
    renderWith([&] { button->draw(); });
    PixelProbe probe("avatar_button");
    const Rgb black{0, 0, 0};
    // The 2 x 2 image is red, green / blue, grey: probe each colour's
    // quarter, away from the blend in the middle.
    const Rgb topLeft = readPixel(140, 222);
    const Rgb topRight = readPixel(188, 222);
    const Rgb bottomLeft = readPixel(140, 170);
    EXPECT_GT(topLeft.r, topLeft.g + 60);
    EXPECT_GT(topRight.g, topRight.r + 60);
    EXPECT_GT(bottomLeft.b, bottomLeft.r + 60);
    // Corners of the name strip: no bevel, no face.
    probe.expect(101, 101, black);
    probe.expect(226, 101, black);
    probe.expect(101, 130, black);
    probe.expect(226, 130, black);
    EXPECT_EQ(probe.failures(), "");
    // The white name, somewhere in its strip.
    EXPECT_GT(countPixelsNot(100, 100, 228, 132, black), 20);
    PixelBox strip;
    renderWith([&] { button->children[1]->draw(); });
    ASSERT_TRUE(inkBox(black, &strip));
    EXPECT_GE(strip.x0, 100);
    EXPECT_LE(strip.x1, 228);
    EXPECT_GE(strip.y0, 99);
    EXPECT_LE(strip.y1, 133);
}

// The outline names an avatar by its name, once: its portrait and name
// label are the button's own.
TEST_F(AvatarButtonTest, OutlineNamesTheAvatar) {
    Widget root(0, 0, 800, 600, nullptr);
    root.addChild(button);
    std::vector<OutlineItem> items;
    outlineVisible(root, items);
    // Detached before any assertion can return: the fixture destroys the button.
    root.children.clear();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, OutlineItem::Avatar);
    EXPECT_EQ(items[0].text, "Ann");
    EXPECT_EQ(items[0].widget, button);
}

}  // namespace
