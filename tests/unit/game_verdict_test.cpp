/*
 * Checks the closing verdict of a solved round, whose text depends on the number of tries and on a
 * table picked by rand() % 3 at the moment of the call. One helper plays a round to a chosen
 * number of tries and another finds a seed for a chosen table. The seed has to be set after the
 * round is built, because construction draws a value too.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "game/Deception.h"
#include "game/GuessRound.h"

namespace {

// A seed after which the first rand() selects the given table.
unsigned seedForTable(int table) {
    // Ends only on a match, so table must be 0, 1 or 2. The caller seeds again with the result, as
    // the matching draw is spent.
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (std::rand() % 3 == table) {
            return seed;
        }
    }
}

// A round on [0, 1000] solved in exactly the given tries: each miss takes an
// end of the range that is not the secret, then the secret.
GuessRound solvedIn(int tries) {
    GuessRound round(0, 1000);
    for (int i = 1; i < tries; ++i) {
        // A miss at an end takes just that value off the range, so the 1001 values easily last for
        // the 39 misses of the longest row. With secret 0 the minimum is the secret, and the
        // misses run 1000, 999 and so on. An early hit would make the next guess throw.
        const unsigned miss =
            round.currentMin() != round.secret() ? round.currentMin() : round.currentMax();
        round.guess(miss);
    }
    round.guess(round.secret());
    return round;
}

struct VerdictRow {
    int tries;
    const char* byTable[3];
};

// The texts stop changing at 13 tries in the first table, 11 in the second and 9 in the third; the
// row for 40 shows that higher counts keep the last text.
const VerdictRow verdictRows[] = {
    {1, {"What strength!", "Lucky", "Unfair!"}},
    {2, {"Awsome!!", "Beautifull", "Well played"}},
    {3, {"Groovy!", "Pretty", "Good game"}},
    {4, {"Par", "Juicy", "You are a serious player"}},
    {5, {"Good", "Finger licking good", "Amateur"}},
    {6, {"Almost bad", "Fair", "Casual player"}},
    {7, {"You stupid?", "Ugly", "Begone, bad player"}},
    {8, {"You suck!", "Discusting", "You aren't taking this game seriously"}},
    {9, {"Do you understand the game?", "Terrible", "I hate you!"}},
    {10, {"Go away!", "Catastrophic", "I hate you!"}},
    {11, {"You shouldn't play", "I'm vomitting!", "I hate you!"}},
    {12, {"Try again kiddo!", "I'm vomitting!", "I hate you!"}},
    {13, {"Ass!", "I'm vomitting!", "I hate you!"}},
    {40, {"Ass!", "I'm vomitting!", "I hate you!"}},
};

TEST(Verdict, EveryCountAgainstEveryTable) {
    for (const VerdictRow& row : verdictRows) {
        const GuessRound round = solvedIn(row.tries);
        ASSERT_EQ(round.tries(), row.tries);
        for (int table = 0; table < 3; ++table) {
            SCOPED_TRACE(testing::Message() << row.tries << " tries, table " << table);
            std::srand(seedForTable(table));
            EXPECT_STREQ(round.verdict(), row.byTable[table]);
        }
    }
}

TEST(Verdict, DrawsOneValuePerCallAndChangesNothing) {
    const GuessRound round = solvedIn(4);
    const unsigned seed = seedForTable(0);
    std::srand(seed);
    // Stands in for the one draw that verdict() makes, so the next value is what must follow it.
    std::rand();
    const int afterOne = std::rand();

    std::srand(seed);
    EXPECT_STREQ(round.verdict(), "Par");
    EXPECT_EQ(std::rand(), afterOne);
    EXPECT_EQ(round.tries(), 4);
    EXPECT_TRUE(round.solved());
}

TEST(Verdict, RoundInPlayThrowsWithoutDrawing) {
    GuessRound fresh(0, 100);
    GuessRound replayed = solvedIn(3);
    // Puts a solved round back in play, which must refuse a verdict just as a new round does.
    replayed.reset();
    for (const GuessRound* round : {&fresh, &replayed}) {
        std::srand(5);
        const int next = std::rand();
        std::srand(5);
        try {
            round->verdict();
            // Without this, a call that returned normally would go unnoticed.
            ADD_FAILURE() << "no Deception thrown";
        } catch (Deception d) {
            EXPECT_STREQ(d.message, "The game is not over.");
        }
        EXPECT_EQ(std::rand(), next);
    }
}

}  // namespace
