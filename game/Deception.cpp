#include "game/Deception.h"

Deception::Deception(const char* text) : message{} {
    if (text == nullptr) {
        return;
    }
    // The zero-filled buffer keeps its last byte as the terminator.
    for (unsigned i = 0; i + 1 < sizeof message && text[i] != '\0'; ++i) {
        message[i] = text[i];
    }
}
