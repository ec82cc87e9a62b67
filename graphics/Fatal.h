#pragma once

#include <string>

namespace graphics {

// Writes line and a newline on standard error, flushes, and ends the process
// with status 1. Image problems are never recovered from.
[[noreturn]] void endWithError(const std::string& line);

}  // namespace graphics
