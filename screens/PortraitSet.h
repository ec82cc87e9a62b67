#pragma once

#include "graphics/Picture.h"

// The three portraits handed to a ContestantPanel, which takes ownership of
// all three. They must be distinct Pictures that nobody else owns.
struct PortraitSet {
    Picture* normal;
    Picture* happy;  // after a won round
    Picture* mad;    // after a lost round
};
