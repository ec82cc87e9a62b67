#pragma once

#include "graphics/Picture.h"

// The two portraits handed to an AvatarButton, which takes ownership of both.
// They must be distinct Pictures that nobody else owns.
struct PortraitPair {
    Picture* normal;  // shown at rest
    Picture* hover;   // shown while the pointer is over the button
};
