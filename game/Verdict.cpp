#include <cstdlib>

#include "game/Deception.h"
#include "game/GuessRound.h"

namespace {

// Each table judges 1 try upwards, from praise to abuse; counts it does not
// list get its last word.
struct VerdictTable {
    const char* const* rows;
    int length;
    const char* otherwise;
};

const char* const tableRows0[] = {
    "What strength!",
    "Awsome!!",
    "Groovy!",
    "Par",
    "Good",
    "Almost bad",
    "You stupid?",
    "You suck!",
    "Do you understand the game?",
    "Go away!",
    "You shouldn't play",
    "Try again kiddo!",
};

const char* const tableRows1[] = {
    "Lucky", "Beautifull", "Pretty",     "Juicy",    "Finger licking good",
    "Fair",  "Ugly",       "Discusting", "Terrible", "Catastrophic",
};

const char* const tableRows2[] = {
    "Unfair!", "Well played",   "Good game",          "You are a serious player",
    "Amateur", "Casual player", "Begone, bad player", "You aren't taking this game seriously",
};

template <int N> constexpr int lengthOf(const char* const (&)[N]) {
    return N;
}

const VerdictTable verdictTables[] = {
    {tableRows0, lengthOf(tableRows0), "Ass!"},
    {tableRows1, lengthOf(tableRows1), "I'm vomitting!"},
    {tableRows2, lengthOf(tableRows2), "I hate you!"},
};

}  // namespace

const char* GuessRound::verdict() const {
    // Refused before the draw, so asking early leaves the random sequence alone.
    if (!solved_) {
        throw Deception("The game is not over.");
    }
    const VerdictTable& table = verdictTables[std::rand() % 3];
    if (tries_ >= 1 && tries_ <= table.length) {
        return table.rows[tries_ - 1];
    }
    return table.otherwise;
}
