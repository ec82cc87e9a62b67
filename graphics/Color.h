#pragma once

// An RGBA colour, each channel from 0 to 1.
struct Color {
    float red;
    float green;
    float blue;
    float alpha;
};
