/* The least a GLUT program can draw: its 200 x 100 window cleared to one
   colour, (51, 102, 153) opaque, every channel different. The cross picture
   test reads it back as the X server shows it, to tell what the
   architecture's Mesa and the emulator do to every program's pixels from
   what the game does. Ends when the window is closed or killed. */
#include <GL/glut.h>

static void paint(void) {
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(200, 100);
    glutCreateWindow("Clear colour");
    glutDisplayFunc(paint);
    glutMainLoop();
    return 0;
}
