#pragma once

/* Emscripten's GLUT headers, under the name the stroke font table includes
   (see ../fg_internal.h). */
#include <GL/glut.h>
