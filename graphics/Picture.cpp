/*
 * Turns a corner and a size into the two opposite corners drawTexturedRect takes.
 */
#include "graphics/Picture.h"

#include "graphics/Graphics.h"

Picture::Picture(const char* fileName) : TextureFile(fileName) {}

void Picture::draw(float x, float y, float width, float height) {
    graphics::drawTexturedRect(x, y, x + width, y + height, texture);
}
