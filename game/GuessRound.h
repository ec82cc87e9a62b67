#pragma once

#include <vector>

// One guessing game: a secret drawn once from [minimum, maximum], the range
// still possible, the accepted guesses and whether the secret was found.
//
// Invariants: initialMin <= currentMin <= secret <= currentMax <= initialMax;
// history holds exactly tries entries; once solved, currentMin = currentMax =
// secret. Every value is unsigned 32-bit and compared unsigned.
//
// Misuse throws Deception. In play, guess answers and verdict throws; once
// solved, guess throws and verdict answers. reset returns to play with the
// same secret.
class GuessRound {
public:
    // Draws exactly one rand() value for the secret. Throws when maximum is
    // below minimum.
    GuessRound(unsigned minimum, unsigned maximum);

    // Back to the initial range with no tries; the secret stays.
    void reset();

    // 0: the secret is lower, 1: it is higher, 2: found. A guess outside the
    // range or after the end throws and changes nothing.
    int guess(unsigned value);

    // A random one-line judgement of the tries of a solved round; throws
    // while the round is in play. Draws one rand() value.
    const char* verdict() const;

    unsigned secret() const { return secret_; }
    unsigned currentMin() const { return currentMin_; }
    unsigned initialMin() const { return initialMin_; }
    unsigned currentMax() const { return currentMax_; }
    unsigned initialMax() const { return initialMax_; }
    int tries() const { return tries_; }
    const std::vector<unsigned>& history() const { return history_; }
    bool solved() const { return solved_; }

private:
    void pickSecret();

    unsigned secret_ = 0;
    unsigned currentMin_;
    unsigned initialMin_;
    unsigned currentMax_;
    unsigned initialMax_;
    int tries_ = 0;
    std::vector<unsigned> history_;
    bool solved_ = false;
};
