// The yardstick for the game's start-up: the least a GLUT program must do to
// show the same title picture. It opens the same 800 x 600 "Tellwick" window
// the same way, sets the same OpenGL state, decodes and uploads the 22
// portraits with libpng, and paints one frame like the title screen (the
// title and three captioned buttons in stroke text). No widget tree, no
// screens, no error handling beyond giving up. Run it from the data folder.
#include <GL/glut.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char* const portraitFiles[] = {
    "vampire.png",     "vampireHappy.png", "vampireMad.png",  "freckle.png",     "freckleHappy.png",
    "freckleMad.png",  "gothic.png",       "gothicHappy.png", "gothicMad.png",   "ribbon.png",
    "ribbonHappy.png", "ribbonMad.png",    "random.png",      "randomHappy.png", "randomMad.png",
    "binary.png",      "binaryHappy.png",  "binaryMad.png",   "risky.png",       "riskyHappy.png",
    "riskyMad.png",    "varnoth.png",
};

[[noreturn]] void fail(const char* fileName) {
    std::fprintf(stderr, "bare_baseline: cannot load %s\n", fileName);
    std::exit(1);
}

GLuint loadTexture(const char* fileName) {
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        fail(fileName);
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) != 0) {
        fail(fileName);
    }
    png_init_io(png, file);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const bool alpha = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB_ALPHA;
    png_read_update_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<unsigned char> pixels(rowBytes * height);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 row = 0; row < height; ++row) {
        rows[row] = pixels.data() + row * rowBytes;
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLenum format = alpha ? GL_RGBA : GL_RGB;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), 0, format, GL_UNSIGNED_BYTE, pixels.data());
    return name;
}

void drawText(float x, float y, float scale, const char* text) {
    glEnable(GL_BLEND);
    glEnable(GL_LINE_SMOOTH);
    glPushMatrix();
    glTranslatef(x, y, 0);
    glScalef(scale, scale, 1);
    for (const char* c = text; *c != '\0'; ++c) {
        glutStrokeCharacter(GLUT_STROKE_ROMAN, static_cast<unsigned char>(*c));
    }
    glPopMatrix();
    glDisable(GL_BLEND);
    glDisable(GL_LINE_SMOOTH);
}

void paint() {
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(0.4f, 0.4f, 1, 1);
    drawText(180, 470, 1.0f, "Tellwick");
    const char* captions[] = {"Play", "Credits", "Exit"};
    for (int i = 0; i < 3; ++i) {
        const float y = 300 - i * 102.0f;
        glColor4f(0.75f, 0.75f, 0.75f, 1);
        glRectf(200, y, 600, y + 100);
        glColor4f(0.1f, 0.1f, 0.1f, 1);
        drawText(330, y + 25, 0.5f, captions[i]);
    }
    glFlush();
    glutSwapBuffers();
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(800, 600);
    glutCreateWindow("Tellwick");
    glLineWidth(2.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glAlphaFunc(GL_EQUAL, 1.0f);
    glClearColor(0, 0, 0, 0);
    gluOrtho2D(0, 800, 0, 600);

    for (const char* fileName : portraitFiles) {
        loadTexture(fileName);
    }
    glutDisplayFunc(paint);
    glutMainLoop();
    return 0;
}
