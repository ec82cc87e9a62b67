#pragma once

#include "graphics/Drawable.h"
#include "graphics/TextureFile.h"

// A texture that paints itself stretched over a rectangle, upright.
class Picture : public Drawable, public TextureFile {
public:
    explicit Picture(const char* fileName);
    void draw(float x, float y, float width, float height) override;
};
