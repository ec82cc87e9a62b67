#pragma once

/* third_party/freeglut/fg_stroke_roman.c is built as it comes, and includes
   this and <GL/freeglut.h>: all it needs of them is the layout of the stroke
   tables. */
#include "web/StrokeFont.h"
