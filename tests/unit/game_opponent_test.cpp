/*
 * Plays the three guessing strategies against real GuessRound objects and checks their guesses,
 * their try counts and how many random values they draw. Rounds and strategies share the global
 * std::rand sequence, so the order of seeding matters: a seed is set before a round is built to
 * fix its secret, and again before a strategy plays to fix its draws. The typed tests hold rules
 * common to all three strategies, mostly through CheckedOpponent, and the plain tests pin the
 * exact guesses of each one.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/BisectOpponent.h"
#include "game/GuessRound.h"
#include "game/RandomOpponent.h"
#include "game/RiskyOpponent.h"

namespace {

// A seed after which the first rand() leaves the given remainder.
unsigned seedForFirstDraw(unsigned modulus, unsigned remainder) {
    // The search has no upper bound, so remainder must be below modulus or it never ends. The
    // generator is left one draw past the seed, so callers must seed again with the result.
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (static_cast<unsigned>(std::rand()) % modulus == remainder) {
            return seed;
        }
    }
}

// A round on [0, 100] whose secret is the given value.
std::unique_ptr<GuessRound> roundWithSecret(unsigned secret) {
    // [0, 100] holds 101 values and starts at 0, so the first draw modulo 101 is the secret
    // itself. The check below confirms that the constructor draws that way.
    std::srand(seedForFirstDraw(101, secret));
    auto round = std::make_unique<GuessRound>(0, 100);
    EXPECT_EQ(round->secret(), secret);
    return round;
}

// Wraps a strategy and checks every guess against the range before the round
// sees it, so a stray guess is reported as such rather than as a Deception.
template <class Strategy> class CheckedOpponent : public Strategy {
public:
    using Strategy::Strategy;

    unsigned nextGuess(GuessRound* round) override {
        const int triesBefore = round->tries();
        // The qualified call runs the strategy's own version; an unqualified one would recurse
        // into this override. The guess is not applied yet, so the bounds read below are still
        // those it was chosen from.
        const unsigned value = Strategy::nextGuess(round);
        EXPECT_EQ(round->tries(), triesBefore) << "nextGuess changed the round";
        if (value < round->currentMin() || value > round->currentMax()) {
            ADD_FAILURE() << "guess " << value << " outside [" << round->currentMin() << ", "
                          << round->currentMax() << "]";
        }
        ++guesses;
        return value;
    }

    // Counts the calls to nextGuess, to be compared with the tries the round counted.
    int guesses = 0;
};

template <class Strategy> class EveryOpponent : public testing::Test {};
using Strategies = testing::Types<RandomOpponent, BisectOpponent, RiskyOpponent>;
TYPED_TEST_SUITE(EveryOpponent, Strategies);

TYPED_TEST(EveryOpponent, SolvesEverySecretInsideTheRange) {
    for (unsigned secret = 0; secret <= 100; ++secret) {
        const std::unique_ptr<GuessRound> round = roundWithSecret(secret);
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(testing::Message() << "secret " << secret << " seed " << seed);
            // The same round is replayed with 20 seeds, which relies on reset keeping the secret
            // while restoring the range and the try count.
            round->reset();
            std::srand(seed);
            CheckedOpponent<TypeParam> opponent(round.get());
            const int tries = opponent.play();
            EXPECT_TRUE(round->solved());
            // A correct guess closes the range from both sides, so both bounds end on the secret.
            EXPECT_EQ(round->currentMin(), secret);
            EXPECT_EQ(round->currentMax(), secret);
            EXPECT_EQ(tries, round->tries());
            EXPECT_EQ(tries, opponent.guesses);
            // Leaves the test at the first bad game, rather than repeating the failure over up to
            // 2020 games per strategy.
            ASSERT_FALSE(testing::Test::HasFailure());
        }
    }
}

TYPED_TEST(EveryOpponent, SolvedRoundGetsNoGuessAndNoDraw) {
    const std::unique_ptr<GuessRound> round = roundWithSecret(42);
    // The guess 50 is too high and 42 is correct, so the round is solved after two tries before
    // any opponent exists.
    round->guess(50);
    round->guess(42);
    std::srand(9);
    // Notes the first value after seed 9 and then rewinds. Had play drawn anything, the rand call
    // at the end would return a later value of the sequence.
    const int next = std::rand();
    std::srand(9);
    CheckedOpponent<TypeParam> opponent(round.get());
    EXPECT_EQ(opponent.play(), 2);
    EXPECT_EQ(opponent.guesses, 0);
    EXPECT_EQ(round->tries(), 2);
    EXPECT_EQ(std::rand(), next);
}

TYPED_TEST(EveryOpponent, OneValueRangeTakesOneTry) {
    GuessRound round(7, 7);
    for (unsigned seed = 1; seed <= 10; ++seed) {
        round.reset();
        std::srand(seed);
        std::unique_ptr<Opponent> opponent = std::make_unique<TypeParam>(&round);
        EXPECT_EQ(opponent->play(), 1);
        // The history holds a single 7 for each seed, so reset must also clear earlier guesses.
        EXPECT_EQ(round.history(), std::vector<unsigned>{7});
    }
}

TEST(BisectOpponent, PathsOnZeroToHundred) {
    struct Path {
        unsigned secret;
        std::vector<unsigned> guesses;
    };
    // For secret 100, 50 is too low and leaves [51, 100], whose midpoint 75.5 rounds down to 75;
    // then [76, 100] gives 88, and so on up to 100. For secret 0, 50 leaves [0, 49], which gives
    // 24.
    const Path paths[] = {
        {50, {50}},
        {100, {50, 75, 88, 94, 97, 99, 100}},
        {0, {50, 24, 11, 5, 2, 0}},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.secret);
        const std::unique_ptr<GuessRound> round = roundWithSecret(path.secret);
        BisectOpponent jack(round.get());
        EXPECT_EQ(jack.play(), static_cast<int>(path.guesses.size()));
        EXPECT_EQ(round->history(), path.guesses);
    }
}

TEST(BisectOpponent, NeverNeedsMoreThanSevenTries) {
    int worst = 0;
    for (unsigned secret = 0; secret <= 100; ++secret) {
        const std::unique_ptr<GuessRound> round = roundWithSecret(secret);
        worst = std::max(worst, BisectOpponent(round.get()).play());
    }
    // Six guesses can tell apart at most 2^6 - 1 = 63 values and seven 127, so with 101 values
    // some secret must need seven.
    EXPECT_EQ(worst, 7);
}

// The midpoint rounded down, on ranges whose ends add up to less than 2^32
// and on ranges near the top where that sum would wrap 32 bits.
TEST(BisectOpponent, FirstGuessIsTheMidpointEvenWhereTheSumWraps) {
    // For [4294967200, 4294967295] a 32-bit sum wraps to 4294967199, and half of that, 2147483599,
    // lies far below the range. The expected midpoint is 4294967247.
    const struct {
        unsigned min;
        unsigned max;
        unsigned midpoint;
    } cases[] = {
        {0, 100, 50},
        {1, 2, 1},
        {0, 4294967295u, 2147483647u},
        {2147483648u, 2147483648u, 2147483648u},
        {2147483648u, 2147483649u, 2147483648u},
        {4294967200u, 4294967295u, 4294967247u},
        {4294967294u, 4294967295u, 4294967294u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        GuessRound round(c.min, c.max);
        EXPECT_EQ(BisectOpponent(&round).nextGuess(&round), c.midpoint);
    }
}

TEST(BisectOpponent, SolvesARangeAtTheTopOfTheUnsignedValues) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::srand(seed);
        GuessRound round(4294967000u, 4294967295u);
        CheckedOpponent<BisectOpponent> jack(&round);
        // The range holds 296 values, more than the 255 that eight guesses can cover but within
        // the 511 of nine.
        EXPECT_LE(jack.play(), 9);
        EXPECT_TRUE(round.solved());
        ASSERT_FALSE(testing::Test::HasFailure());
    }
}

TEST(BisectOpponent, DrawsNoRandomValue) {
    const std::unique_ptr<GuessRound> round = roundWithSecret(0);
    std::srand(3);
    const int next = std::rand();
    std::srand(3);
    BisectOpponent(round.get()).play();
    EXPECT_EQ(std::rand(), next);
}

// The first draw picks the guess; exactly one value is drawn per guess.
TEST(RandomOpponent, GuessIsMinimumPlusDrawModuloCount) {
    const std::unique_ptr<GuessRound> round = roundWithSecret(42);
    // With secret 42, 50 is too high and 40 too low, which leaves the nine values 41 to 49.
    round->guess(50);
    round->guess(40);
    ASSERT_EQ(round->currentMin(), 41u);
    ASSERT_EQ(round->currentMax(), 49u);
    RandomOpponent joe(round.get());
    for (unsigned seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        // Peeks at two draws and rewinds: the first predicts the guess, and the second must be
        // what rand returns afterwards, which proves that one value was used. A first draw with
        // remainder 4 gives 41 + 4 = 45.
        const unsigned first = static_cast<unsigned>(std::rand());
        const int second = std::rand();
        std::srand(seed);
        EXPECT_EQ(joe.nextGuess(round.get()), 41 + first % 9);
        EXPECT_EQ(std::rand(), second);
    }
}

// This range has 2^32 values, a count that wraps to 0 in 32 bits, so taking the draw modulo the
// count would divide by zero.
TEST(RandomOpponent, WholeUnsignedRangeTakesTheDrawAsItIs) {
    GuessRound round(0, 4294967295u);
    RandomOpponent joe(&round);
    std::srand(4);
    const unsigned first = static_cast<unsigned>(std::rand());
    std::srand(4);
    EXPECT_EQ(joe.nextGuess(&round), first);
}

TEST(RiskyOpponent, FirstGuessOnZeroToHundredIsThirtyThreeOrSixtySix) {
    const std::unique_ptr<GuessRound> round = roundWithSecret(0);
    RiskyOpponent bob(round.get());
    bool seen33 = false;
    bool seen66 = false;
    for (unsigned seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        const int first = std::rand();
        const int second = std::rand();
        std::srand(seed);
        const unsigned guess = bob.nextGuess(round.get());
        // An even draw takes the point a third of the way up and an odd draw the one at two
        // thirds. The flags below make sure that the 50 seeds reached both.
        EXPECT_EQ(guess, first % 2 == 0 ? 33u : 66u);
        EXPECT_EQ(std::rand(), second);
        seen33 = seen33 || guess == 33;
        seen66 = seen66 || guess == 66;
    }
    EXPECT_TRUE(seen33 && seen66);
}

// [7, 9] holds three values, one fewer than the limit, so the guess must be 7 whatever the seed.
TEST(RiskyOpponent, BelowFourValuesGuessesTheMinimum) {
    GuessRound round(7, 9);
    RiskyOpponent bob(&round);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::srand(seed);
        EXPECT_EQ(bob.nextGuess(&round), 7u) << "seed " << seed;
    }
}

}  // namespace
