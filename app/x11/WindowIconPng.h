#pragma once

#include <cstddef>

// The bytes of the 128 pixel desktop icon, made from data/desktop/icon.png and
// compiled in (the build writes the file that defines them).
extern const unsigned char windowIconPng[];
extern const std::size_t windowIconPngSize;
