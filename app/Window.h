#pragma once

// The window (or full-screen game mode), the OpenGL state every drawing
// routine relies on, and the registration of the GLUT callbacks.
// Opens an 800 x 600 style window, or enters game mode with gameModeString
// (the default mode when null). When the display cannot switch modes the
// window is opened and made full screen instead.
void initWindow(int width, int height, const char* title, int argc, char** argv, bool gameMode,
                const char* gameModeString);

// The default full-screen mode string.
extern const char* const defaultGameMode;

int virtualWidth();
int virtualHeight();
int windowWidth();
int windowHeight();

// Leaves game mode if it is active.
void leaveGameMode();

// Called once the window is known to be destroyed (by another client):
// from then on nothing may paint on it.
void markWindowGone();
// True once markWindowGone was called.
bool windowGone();

// False while the window is wider or taller than the OpenGL driver can paint
// (another client may resize it to anything up to 32767 pixels a side);
// painting is skipped until it fits again.
bool windowFitsDriver();
