#pragma once

// Drawing primitives over OpenGL 1.1 immediate mode and GLUT's Roman stroke
// font, in virtual coordinates. Each function that needs GL_BLEND,
// GL_LINE_SMOOTH, GL_ALPHA_TEST or GL_TEXTURE_2D turns it on and off again:
// between calls all four are off.
namespace graphics {

// One quad with the vertices in argument order, in the current colour.
void drawQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);
// The rectangle between two opposite corners, in the current colour.
void drawRect(float x1, float y1, float x2, float y2);
// A textured quad: vertices 0 to 3 get (s, t) = (0, 1), (1, 1), (1, 0),
// (0, 0), so the image's first row runs from vertex 3 to vertex 2. Leaves the
// colour opaque black. Only texels whose alpha is exactly 1 are drawn.
void drawTexturedQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                      float y3, unsigned texture);
// A texture over the rectangle between two corners, shown upright.
void drawTexturedRect(float x1, float y1, float x2, float y2, unsigned texture);
void setColor(float red, float green, float blue, float alpha);
// Draws text with its baseline starting at (x, y), scaled; returns the width.
float drawText(float x, float y, const char* text, float scale);
// Stroke length of text at scale 1, in font units.
float textWidth(const char* text);
// The height of every line of text at scale 1: 119.05.
float textHeight(const char* text);
void deleteTexture(unsigned texture);
// Makes an OpenGL texture from a PNG file (the built-in 2 x 2 image for a
// null name). Ends the process with one line on standard error on failure.
unsigned allocateTexture(const char* fileName);
// After holdTextures, allocateTexture makes each texture of a named file
// without its pixels, and fillHeldTexture gives them, one texture a call in
// the order they were made, through the same decoding (so with the same
// failure line): a front end that must show a frame before any picture is
// needed can spread the decoding over its later turns. fillHeldTexture
// returns false, and holds no more, once none is left.
void holdTextures();
bool fillHeldTexture();

}  // namespace graphics
