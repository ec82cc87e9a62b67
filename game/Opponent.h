#pragma once

class GuessRound;

// A computer contestant: replays a round to the end with its own rule for the
// next guess. Lives for one replay; made on a round that was just reset and
// destroyed through an Opponent pointer by whoever made it.
class Opponent {
public:
    // Does not take ownership of round.
    explicit Opponent(GuessRound* round);
    virtual ~Opponent() = default;

    // The next guess, always inside the round's current range; reads the
    // range only and leaves the round as it is.
    virtual unsigned nextGuess(GuessRound* round) = 0;

    // Guesses until the round is solved and returns its tries. A round that
    // is already solved gets no guess.
    int play();

    GuessRound* round;
};
