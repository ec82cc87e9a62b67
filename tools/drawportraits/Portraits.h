#pragma once

#include "Face.h"

// One function per character; each paints a whole portrait, background and
// frame included, onto a canvas 128 units across.
namespace art {

// The player's avatars.
void drawVampireBoy(Canvas& canvas, Mood mood);
void drawFreckleLad(Canvas& canvas, Mood mood);
void drawGothicGirl(Canvas& canvas, Mood mood);
void drawRibbonLass(Canvas& canvas, Mood mood);

// The computer opponents.
void drawRandomJoe(Canvas& canvas, Mood mood);
void drawBinaryJack(Canvas& canvas, Mood mood);
void drawRiskyBob(Canvas& canvas, Mood mood);

// The author on the credits screen: a bearded wizard under a starry sky.
void drawVarnoth(Canvas& canvas);

// The game's own icon for desktops: a question mark between a higher and a
// lower chevron.
void drawGameIcon(Canvas& canvas);

}  // namespace art
