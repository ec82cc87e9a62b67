// What the page's own code needs of the OpenGL 1.1 layer beyond OpenGL
// itself (web/gl/: State.cpp, Lines.cpp, Textures.cpp, Program.cpp).
#ifndef TELLWICK_WEB_GL11_H
#define TELLWICK_WEB_GL11_H

#ifdef __cplusplus
extern "C" {
#endif

// Builds the layer's drawing program in the current context: once, right
// after the window opens, before anything is drawn.
void glWebBuildProgram(void);

// Drawing-buffer pixels per pixel of the page: line widths are given in page
// pixels, as the desktop's are in screen pixels.
void glWebSetLineScale(float scale);

// Draw calls made since the start (for the benchmark and the tests).
unsigned glWebDrawCalls(void);

// The WebGL context was lost: nothing is drawn until it is restored, when
// the layer makes its program, buffer and textures again.
void glWebContextLost(void);
void glWebContextRestored(void);

#ifdef __cplusplus
}
#endif

#endif
