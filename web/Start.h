#pragma once

#include <functional>

// The start in the page. The title screen shows no portrait, so its first
// frame is painted before any portrait is decoded; the page then has the
// game decode them, one a turn (fillPortrait), and the visitor's input that
// comes meanwhile waits and is acted on afterwards, in the order it came.

// Called as the window opens, before the screens load their portraits: they
// are held, and so is input, until fillPortrait has given them all.
void holdStart();

// Runs act now, or after the portraits are in if they are not yet.
void afterPortraits(std::function<void()> act);
