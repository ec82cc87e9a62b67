#pragma once

#include <string>

namespace graphics {

// Writes line and a newline on standard error, flushes, and ends the process
// with status 1. Image problems are never recovered from. Every fatal line
// of the game comes through here.
[[noreturn]] void endWithError(const std::string& line);

// Called by endWithError with the line and whether standard error took it,
// just before the process ends: where nobody may see standard error (a
// program started from a desktop on Windows), the platform shows the line
// itself. Set once at start-up; none by default.
using FatalLineHook = void (*)(const std::string& line, bool written);
void setFatalLineHook(FatalLineHook hook);

}  // namespace graphics
