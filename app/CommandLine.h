#pragma once

// What the command line asks for. Only exactly two arguments are read: a first
// that reads as 0 (leading blanks, a sign and the digits that follow, as atoi
// reads it; no digits read as 0) gives a window; any other first, however
// large, keeps game mode and the second becomes the mode string. Anything else
// starts the default game mode.
struct LaunchOptions {
    bool gameMode = true;
    const char* gameModeString = nullptr;  // points into argv; null for the default
};

LaunchOptions parseCommandLine(int argc, char** argv);
