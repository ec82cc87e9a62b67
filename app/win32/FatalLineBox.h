#pragma once

// A fatal line (a missing portrait) may reach nobody on Windows: a game
// started by a double click has no standard error, and a handle that
// refuses the line (read only, a pipe whose reader has gone) loses it; the
// game would seem not to start at all. There the line also shows in a
// message box titled "Tellwick" as the game ends. Where standard error takes
// the line (a console, a file, a pipe) no box appears, and nothing but a
// fatal line ever shows one. Call first thing in main, before a missing
// standard error is replaced.
void showFatalLineWhereNobodySeesIt();
