#include "gui/AvatarButton.h"

#include "gui/Label.h"
#include "gui/Redraw.h"

AvatarButton::AvatarButton(float x, float y, float width, float height, PortraitPair* pictures,
                           float pictureWidth, float pictureHeight, const char* name,
                           Color nameColor)
    : Button(x, y, width, height, ""), shownPicture(pictures->normal),
      normalPicture(pictures->normal), hoverPicture(pictures->hover),
      pictureWidget(new Widget((width - pictureWidth) * 0.5f, height - pictureHeight, pictureWidth,
                               pictureHeight, normalPicture)) {
    // Nothing changes the name later, so it is not kept in a field.
    Label* nameLabel = new Label(0, 0, width, height - pictureHeight, name, nameColor.red,
                                 nameColor.green, nameColor.blue, nameColor.alpha);
    addChild(pictureWidget);
    addChild(nameLabel);
}

AvatarButton::~AvatarButton() {
    // Only the portrait not on show: pictureWidget deletes its background
    // when the Button part destroys the children.
    if (shownPicture == normalPicture) {
        delete hoverPicture;
    } else {
        delete normalPicture;
    }
}

void AvatarButton::draw() {
    Widget::draw();
}

void AvatarButton::leftReleased(float, float) {
    showNormal();
}

void AvatarButton::showNormal() {
    shownPicture = normalPicture;
    pictureWidget->setBackground(shownPicture);
    requestRedraw();
}

void AvatarButton::showHover() {
    shownPicture = hoverPicture;
    pictureWidget->setBackground(shownPicture);
    requestRedraw();
}
