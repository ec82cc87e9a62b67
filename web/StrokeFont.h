#pragma once

/* The layout of freeglut's stroke font tables
   (third_party/freeglut/fg_stroke_roman.c), which the browser build draws
   with its own glutStrokeCharacter. */

#include <GL/gl.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tagSFG_StrokeVertex {
    GLfloat X, Y;
} SFG_StrokeVertex;

typedef struct tagSFG_StrokeStrip {
    int Number;
    const SFG_StrokeVertex* Vertices;
} SFG_StrokeStrip;

typedef struct tagSFG_StrokeChar {
    GLfloat Right;
    int Number;
    const SFG_StrokeStrip* Strips;
} SFG_StrokeChar;

typedef struct tagSFG_StrokeFont {
    char* Name;
    int Quantity;
    GLfloat Height;
    const SFG_StrokeChar** Characters;
} SFG_StrokeFont;

extern SFG_StrokeFont fgStrokeRoman;

#ifdef __cplusplus
}
#endif
