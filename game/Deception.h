#pragma once

// The one failure of the game model: a fixed text for the player. Plain data,
// copied bytewise, thrown and caught by value.
class Deception {
public:
    // Copies at most 255 characters of text, always NUL-terminated; a null
    // text gives an empty message.
    explicit Deception(const char* text);

    char message[256];
};
