// Textures under names of the layer's own, which the game keeps: each
// texture's pixels and parameters are kept as given, so that a context lost
// and given back empty is made whole again.

#include <algorithm>

#include "web/gl/Gl11.h"
#include "web/gl/Layer.h"

namespace gl11 {
namespace {

// Hands out texture names that are indices into the state's texture list and maps each to the
// WebGL object behind it. Binding only records the current name; bindReal makes the WebGL binding
// when an upload or a parameter needs it. Accepted images and parameters go both to WebGL and into
// the named texture's entry, and remakeTextures replays those entries into a fresh context. Calls
// outside the small supported subset go to REFUSE.
const GLenum textureParameters[4] = {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER,
                                     GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T};

// The texture made in WebGL as it was last given.
void remake(State& s, GLuint name) {
    // The name stays the same and only the WebGL object behind it changes, so names the caller
    // holds remain usable.
    Texture& t = s.textures[name];
    emscripten_glGenTextures(1, &t.real);
    bindReal(s, name);
    for (int i = 0; i < 4; ++i) {
        // Zero marks a parameter that was not set, which leaves WebGL's default in place.
        if (t.parameters[i] != 0) {
            emscripten_glTexParameteri(GL_TEXTURE_2D, textureParameters[i], t.parameters[i]);
        }
    }
    if (t.format != 0) {
        // The kept pixels are padded to the alignment in force when they were given, which may
        // differ from the current one. It is set for this upload and then put back.
        emscripten_glPixelStorei(GL_UNPACK_ALIGNMENT, t.alignment);
        emscripten_glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(t.format), t.width, t.height,
                                0, t.format, GL_UNSIGNED_BYTE, t.pixels.data());
        emscripten_glPixelStorei(GL_UNPACK_ALIGNMENT, s.unpackAlignment);
    }
}

}  // namespace

// realTexture mirrors WebGL's binding so that repeated binds cost nothing. Name 0 and names past
// the end of the list bind WebGL's texture 0.
void bindReal(State& s, GLuint texture) {
    const GLuint real = texture < s.textures.size() ? s.textures[texture].real : 0;
    if (s.realTexture != real) {
        emscripten_glBindTexture(GL_TEXTURE_2D, real);
        s.realTexture = real;
    }
}

void remakeTextures(State& s) {
    // A new context starts with the default alignment, so the caller's setting has to be sent
    // again.
    emscripten_glPixelStorei(GL_UNPACK_ALIGNMENT, s.unpackAlignment);
    for (GLuint name = 1; name < s.textures.size(); ++name) {
        if (s.textures[name].named) {
            remake(s, name);
        }
    }
}

}  // namespace gl11

using namespace gl11;

extern "C" {

void glGenTextures(GLsizei count, GLuint* names) {
    State& s = gl();
    for (GLsizei i = 0; i < count; ++i) {
        Texture t;
        t.named = true;
        // 0 while the context is lost: made when it comes back.
        emscripten_glGenTextures(1, &t.real);
        // The name is the index the entry is about to take.
        names[i] = static_cast<GLuint>(s.textures.size());
        s.textures.push_back(t);
    }
}

void glDeleteTextures(GLsizei count, const GLuint* names) {
    flush();
    State& s = gl();
    for (GLsizei i = 0; i < count; ++i) {
        const GLuint name = names[i];
        if (name == 0 || name >= s.textures.size() || !s.textures[name].named) {
            continue;
        }
        Texture& t = s.textures[name];
        if (name == s.texture) {
            s.texture = 0;
        }
        if (t.real != 0) {
            if (t.real == s.realTexture) {
                // WebGL falls back to texture 0 when the bound texture is deleted, and the mirror
                // must follow.
                s.realTexture = 0;
            }
            emscripten_glDeleteTextures(1, &t.real);
        }
        // The entry is cleared, not erased, since erasing would shift every later name. A name
        // repeated in the list is then skipped as no longer named.
        t = Texture();
    }
}

void glBindTexture(GLenum target, GLuint name) {
    if (target != GL_TEXTURE_2D) {
        REFUSE("glBindTexture", target);
        return;
    }
    gl().texture = name;
}

void glPixelStorei(GLenum name, GLint value) {
    State& s = gl();
    if (name != GL_UNPACK_ALIGNMENT) {
        REFUSE("glPixelStorei", name);
        return;
    }
    s.unpackAlignment = value;
    emscripten_glPixelStorei(name, value);
}

void glTexEnvi(GLenum target, GLenum name, GLint value) {
    // Replacing is all the shader does.
    if (target != GL_TEXTURE_ENV) {
        REFUSE("glTexEnvi", target);
    } else if (name != GL_TEXTURE_ENV_MODE) {
        REFUSE("glTexEnvi", name);
    } else if (value != GL_REPLACE) {
        REFUSE("glTexEnvi", value);
    }
}

void glTexParameteri(GLenum target, GLenum name, GLint value) {
    State& s = gl();
    if (target != GL_TEXTURE_2D) {
        REFUSE("glTexParameteri", target);
        return;
    }
    switch (name) {
    case GL_TEXTURE_MIN_FILTER:
    case GL_TEXTURE_MAG_FILTER:
        if (value != GL_LINEAR && value != GL_NEAREST) {
            REFUSE("glTexParameteri", value);
            return;
        }
        break;
    case GL_TEXTURE_WRAP_S:
    case GL_TEXTURE_WRAP_T:
        // WebGL has no GL_CLAMP; the edge texels are the nearest it has.
        if (value == GL_CLAMP) {
            // Replaced before it is stored, so that remake also sends a value WebGL accepts.
            value = GL_CLAMP_TO_EDGE;
        } else if (value != GL_CLAMP_TO_EDGE) {
            REFUSE("glTexParameteri", value);
            return;
        }
        break;
    default: REFUSE("glTexParameteri", name); return;
    }
    if (s.texture != 0 && s.texture < s.textures.size()) {
        for (int i = 0; i < 4; ++i) {
            if (textureParameters[i] == name) {
                s.textures[s.texture].parameters[i] = value;
            }
        }
    }
    // glBindTexture only recorded the name, so WebGL may still have another texture bound.
    bindReal(s, s.texture);
    emscripten_glTexParameteri(target, name, value);
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const void* pixels) {
    flush();
    State& s = gl();
    if (target != GL_TEXTURE_2D || level != 0 || border != 0 || type != GL_UNSIGNED_BYTE ||
        (format != GL_RGB && format != GL_RGBA) || internalFormat != static_cast<GLint>(format)) {
        REFUSE("glTexImage2D of format", format);
        return;
    }
    bindReal(s, s.texture);
    emscripten_glTexImage2D(target, level, internalFormat, width, height, border, format, type,
                            pixels);
    // An image given to name 0 reaches WebGL but is not kept for remaking.
    if (s.texture == 0 || s.texture >= s.textures.size()) {
        return;
    }
    Texture& t = s.textures[s.texture];
    t.alpha = format == GL_RGBA;
    t.width = width;
    t.height = height;
    t.format = format;
    t.alignment = s.unpackAlignment > 0 ? s.unpackAlignment : 1;
    const std::size_t row = static_cast<std::size_t>(width) * (format == GL_RGBA ? 4 : 3);
    // Rounds the row up to the alignment. An RGB image 5 wide and 2 high at alignment 4 has rows
    // of 15 bytes and a stride of 16, so 31 bytes are read from the caller and 32 are kept.
    const std::size_t stride = (row + t.alignment - 1) / t.alignment * t.alignment;
    // WebGL reads whole padded rows; the game's last row may be unpadded.
    const std::size_t given = height > 0 ? stride * (height - 1) + row : 0;
    const std::uint8_t* from = static_cast<const std::uint8_t*>(pixels);
    // Zero filled first, which pads the last row and also stands for the image when pixels is
    // null, as WebGL clears such a texture to zero.
    t.pixels.assign(stride * static_cast<std::size_t>(height > 0 ? height : 0), 0);
    if (from != nullptr) {
        std::copy(from, from + given, t.pixels.begin());
    }
}

}  // extern "C"
