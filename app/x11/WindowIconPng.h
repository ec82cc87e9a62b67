#pragma once

#include <cstddef>

// The bytes of data/desktop/icon.png, compiled in (the build writes the file
// that defines them).
extern const unsigned char windowIconPng[];
extern const std::size_t windowIconPngSize;
