#pragma once

#include <string>

// Owns one OpenGL texture made from a PNG file (the built-in 2 x 2 image for
// a null name) and deletes it when destroyed. Needs a current GL context.
class TextureFile {
public:
    explicit TextureFile(const char* fileName);
    virtual ~TextureFile();
    TextureFile(const TextureFile&) = delete;
    TextureFile& operator=(const TextureFile&) = delete;

    std::string fileName;  // empty when made without a name
    unsigned texture;
};
