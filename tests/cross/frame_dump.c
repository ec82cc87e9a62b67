/* Preloaded into the game by the cross picture test (LD_PRELOAD): before
   each buffer swap, the frame as OpenGL holds it is read back with
   glReadPixels and written, whole and at once, to the file TELLWICK_FRAME
   names: "RGBA WIDTH HEIGHT\n", then the pixels, rows from the top. So the
   test sees what the game drew apart from how the X server shows it. */
#define _GNU_SOURCE
#include <GL/gl.h>
#include <GL/glut.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

static void writeFrame(const char* path) {
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    const size_t row = (size_t)width * 4;
    /* A window larger than any screen (X allows 32767 pixels a side) is
       not read back: the game paints nothing there. */
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        return;
    }
    unsigned char* pixels = malloc(row * (size_t)height);
    if (pixels == NULL) {
        free(pixels);
        return;
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    char part[4096];
    snprintf(part, sizeof part, "%s.part", path);
    FILE* file = fopen(part, "wb");
    if (file == NULL) {
        free(pixels);
        return;
    }
    fprintf(file, "RGBA %d %d\n", width, height);
    for (int y = height - 1; y >= 0; --y) {
        fwrite(pixels + (size_t)y * row, 1, row, file);
    }
    if (fclose(file) == 0) {
        rename(part, path);
    }
    free(pixels);
}

void glutSwapBuffers(void) {
    static void (*swap)(void);
    if (swap == NULL) {
        swap = (void (*)(void))dlsym(RTLD_NEXT, "glutSwapBuffers");
    }
    const char* path = getenv("TELLWICK_FRAME");
    if (path != NULL) {
        writeFrame(path);
    }
    swap();
}
