/*
 * Holds one flag, so several requests before a clear count as one.
 */
#include "gui/Redraw.h"

namespace {
bool redrawNeeded = false;
}  // namespace

void requestRedraw() {
    redrawNeeded = true;
}

bool redrawPending() {
    return redrawNeeded;
}

void clearRedrawRequest() {
    redrawNeeded = false;
}
