#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>

#include "graphics/Fatal.h"
#include "graphics/Graphics.h"
#include "graphics/Texture.h"

namespace graphics {

namespace {

struct HeldTexture {
    GLuint name;
    std::string fileName;
    std::uint32_t maxDimension;
};

bool holding = false;
std::deque<HeldTexture> held;

// Decodes the file into the bound texture.
void upload(const char* fileName, std::uint32_t maxDimension) {
    const Texture image(fileName, maxDimension);
    GLenum format = GL_RGB;
    switch (image.colorType) {
    case ColorType::RGB: format = GL_RGB; break;
    case ColorType::RGBA: format = GL_RGBA; break;
    case ColorType::UNSUPPORTED: endWithError("graphics::allocateTexture; unknown color type");
    }
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), static_cast<GLsizei>(image.width),
                 static_cast<GLsizei>(image.height), 0, format, GL_UNSIGNED_BYTE,
                 image.pixels.data());
}

}  // namespace

unsigned allocateTexture(const char* fileName) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are packed: an RGB row of odd width is not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);

    // An image larger than a portrait can sensibly be, or than this OpenGL
    // can hold, is refused before it is decoded.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const std::uint32_t maxDimension =
        maxSize > 0 ? std::min(static_cast<std::uint32_t>(maxSize), Texture::defaultMaxDimension)
                    : Texture::defaultMaxDimension;

    if (holding && fileName != nullptr) {
        held.push_back(HeldTexture{name, fileName, maxDimension});
        return name;
    }
    upload(fileName, maxDimension);
    return name;
}

void holdTextures() {
    holding = true;
}

bool fillHeldTexture() {
    if (held.empty()) {
        holding = false;
        return false;
    }
    const HeldTexture next = held.front();
    held.pop_front();
    glBindTexture(GL_TEXTURE_2D, next.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    upload(next.fileName.c_str(), next.maxDimension);
    return true;
}

}  // namespace graphics
