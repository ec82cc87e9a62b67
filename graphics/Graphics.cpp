#include "graphics/Graphics.h"

#include <GL/glut.h>

namespace graphics {

void drawQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y1);
    glVertex2f(x2, y2);
    glVertex2f(x3, y3);
    glEnd();
}

void drawRect(float x1, float y1, float x2, float y2) {
    drawQuad(x1, y1, x2, y1, x2, y2, x1, y2);
}

void drawTexturedQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                      float y3, unsigned texture) {
    // With GL_REPLACE the texel replaces the colour, but an RGB texture keeps
    // the colour's alpha, which must be 1 to pass the alpha test.
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // t = 0 is the first row in memory, the image's top row: it goes along
    // the edge from vertex 3 to vertex 2.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(x0, y0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x1, y1);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(x2, y2);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x3, y3);
    glEnd();
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
}

void drawTexturedRect(float x1, float y1, float x2, float y2, unsigned texture) {
    drawTexturedQuad(x1, y1, x2, y1, x2, y2, x1, y2, texture);
}

void setColor(float red, float green, float blue, float alpha) {
    glColor4f(red, green, blue, alpha);
}

float drawText(float x, float y, const char* text, float scale) {
    glEnable(GL_BLEND);
    glEnable(GL_LINE_SMOOTH);
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    glScalef(scale, scale, 1.0f);
    // Each glyph moves the matrix on past itself.
    for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
        glutStrokeCharacter(GLUT_STROKE_ROMAN, static_cast<unsigned char>(*c));
    }
    glPopMatrix();
    const float width = textWidth(text);
    glDisable(GL_BLEND);
    glDisable(GL_LINE_SMOOTH);
    return scale * width;
}

float textWidth(const char* text) {
    if (text == nullptr) {
        return 0.0f;
    }
    return static_cast<float>(
        glutStrokeLength(GLUT_STROKE_ROMAN, reinterpret_cast<const unsigned char*>(text)));
}

float textHeight(const char*) {
    // The tallest Roman glyphs reach this far above the baseline.
    return 119.05f;
}

void deleteTexture(unsigned texture) {
    const GLuint name = texture;
    glDeleteTextures(1, &name);
}

}  // namespace graphics
