#pragma once

// The redraw request. Widgets and screens only mark that what is on screen
// changed; the frame loop above them reads the mark at the end of each event,
// repaints once and clears it (app/Frame.h).

void requestRedraw();
bool redrawPending();
void clearRedrawRequest();
