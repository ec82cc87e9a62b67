#pragma once

// The program from start to end.

// Seeds, reads the command line, opens the window, builds the screens and
// runs the GLUT loop; does not return.
int runProgram(int argc, char** argv);

// Creates the root, the player's record and the four screens, and hides all
// but the main menu. Needs a window (the screens load their portraits).
void buildScreens();

// Leaves game mode and destroys the screen tree. Every caller exits at once.
void shutdown();
