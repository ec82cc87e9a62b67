#pragma once

#include "app/CommandLine.h"

// The program from start to end.

// Seeds, reads the command line, opens the window, builds the screens and
// runs the GLUT loop; does not return.
int runProgram(int argc, char** argv);

// runProgram's steps before the screens, for a start that takes its steps in
// turns of their own. The first opens the standard streams, ignores SIGPIPE,
// keeps the heap, seeds and reads the command line; the second opens the
// window as that line asks.
LaunchOptions prepareProgram(int argc, char** argv);
void openProgramWindow(const LaunchOptions& options, int argc, char** argv);

// Creates the root, the player's record and the four screens, and hides all
// but the main menu. Needs a window (the screens load their portraits).
void buildScreens();

// Leaves game mode and destroys the screen tree. Every caller exits at once.
void shutdown();
