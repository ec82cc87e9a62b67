#pragma once

#include "graphics/Color.h"
#include "graphics/Picture.h"
#include "gui/Button.h"
#include "gui/PortraitPair.h"
#include "gui/Widget.h"

// A Button drawn as a portrait with a name underneath; the portrait changes
// to the hover one while the pointer is over it. The bevel, palette and
// embedded caption are never drawn.
//
//   event                                 portrait
//   construction                          normal
//   pointer enters                        hover
//   pointer leaves                        normal
//   left press inside                     unchanged (hover)
//   left release inside                   normal, after the click callback
//
// Ownership: the portrait on show is pictureWidget's background and is freed
// by pictureWidget; the AvatarButton frees the other one.
class AvatarButton : public Button {
public:
    // Takes ownership of both pictures. The portrait sits centred at the top
    // of the box, pictureWidth x pictureHeight; the name fills the strip below.
    AvatarButton(float x, float y, float width, float height, PortraitPair* pictures,
                 float pictureWidth, float pictureHeight, const char* name, Color nameColor);
    ~AvatarButton() override;

    // The plain Widget drawing: the portrait, then the name.
    void draw() override;
    // Shows the normal portrait and nothing else: onLeftReleased is never
    // called and leftDown stays set until the pointer leaves.
    void leftReleased(float x, float y) override;
    void showNormal() override;
    void showHover() override;

    Picture* shownPicture;  // normalPicture or hoverPicture
    Picture* normalPicture;
    Picture* hoverPicture;
    Widget* pictureWidget;  // child whose background is shownPicture
};
