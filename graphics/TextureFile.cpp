/*
 * Allocates the texture on construction, passing a null name through but storing it as empty.
 */
#include "graphics/TextureFile.h"

#include "graphics/Graphics.h"

TextureFile::TextureFile(const char* fileName)
    : fileName(fileName != nullptr ? fileName : ""), texture(graphics::allocateTexture(fileName)) {}

TextureFile::~TextureFile() {
    graphics::deleteTexture(texture);
}
