#pragma once

// A game started by a double click has no standard error: its fatal line
// (a missing portrait) would go nowhere, and the game would seem not to
// start at all. Where standard error goes nowhere, this catches what is
// written there in a temporary file and, as the process ends, shows it in a
// message box titled "Tellwick". Where it goes somewhere (a console, a file,
// a pipe) it changes nothing, and no box appears. Call first thing in main.
void showFatalLineWhereStandardErrorGoesNowhere();
