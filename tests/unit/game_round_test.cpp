/*
 * Drives a guessing round from construction to its end and checks the secret, the hints, the
 * narrowing range and the texts of the thrown Deceptions. The round takes its secret from the
 * global rand() sequence, so a test that needs a known secret calls srand() right before building
 * one. To count draws, tests note what rand() gives after a seed, set the same seed again, run the
 * round and compare the next value. The fixture tests start from a new round on [0, 100] with
 * secret 42, and several narrow it to [41, 49] by guessing 50 and then 40.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Deception.h"
#include "game/GuessRound.h"

namespace {

// The largest 32-bit unsigned value. Adding one wraps to 0, the edge that the whole-range cases
// are about.
const unsigned kTop = 4294967295u;

// A seed after which the first rand() leaves the given remainder, so that a
// round built right after srand() gets a known secret.
unsigned seedForFirstDraw(unsigned modulus, unsigned remainder) {
    // The loop has no other exit than a match, so remainder must be below modulus or it never
    // ends.
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (static_cast<unsigned>(std::rand()) % modulus == remainder) {
            // The search has used up the matching draw, so the caller has to pass the seed to
            // srand() again before building the round.
            return seed;
        }
    }
}

// The message of the Deception that f throws, caught by value as the game
// screen does.
template <class F> std::string deceptionFrom(F f) {
    try {
        f();
    } catch (Deception d) {
        return d.message;
    }
    // Differs from the texts the tests expect, so a missing throw shows up as an ordinary string
    // mismatch. An exception of another type is not caught here and fails the test by itself.
    return "(nothing thrown)";
}

TEST(Deception, KeepsItsText) {
    const Deception d("The game is over.");
    EXPECT_STREQ(d.message, "The game is over.");
    // Catching by value copies the exception, so the text has to survive a copy.
    const Deception copy = d;
    EXPECT_STREQ(copy.message, "The game is over.");
}

TEST(Deception, NullTextGivesEmptyMessage) {
    // EXPECT_STREQ tells a null pointer from "", so this demands a readable empty string.
    EXPECT_STREQ(Deception(nullptr).message, "");
}

TEST(Deception, LongTextIsCutAt255Characters) {
    // The lengths straddle the limit: 254 and 255 stay whole, 256 loses one character and 1000
    // keeps its first 255.
    for (std::size_t length : {0u, 1u, 254u, 255u, 256u, 1000u}) {
        SCOPED_TRACE(length);
        const std::string text(length, 'x');
        const Deception d(text.c_str());
        EXPECT_EQ(std::string(d.message), text.substr(0, 255));
    }
}

TEST(GuessRoundConstruction, MaximumBelowMinimumThrows) {
    // Bounds have to be compared directly, because the unsigned count of values hides the mistake:
    // 9 - 10 + 1 is 0, the same as for the full range, and 0 - kTop + 1 is 2, which looks like a
    // valid range.
    EXPECT_EQ(deceptionFrom([] { GuessRound(10, 9); }), "Minimum cannot be higher than maximum.");
    EXPECT_EQ(deceptionFrom([] { GuessRound(kTop, 0); }), "Minimum cannot be higher than maximum.");
    EXPECT_NO_THROW(GuessRound(9, 10));
}

TEST(GuessRoundConstruction, StartsInPlayOnTheWholeRange) {
    const GuessRound round(3, 17);
    EXPECT_EQ(round.initialMin(), 3u);
    EXPECT_EQ(round.currentMin(), 3u);
    EXPECT_EQ(round.initialMax(), 17u);
    EXPECT_EQ(round.currentMax(), 17u);
    EXPECT_EQ(round.tries(), 0);
    EXPECT_TRUE(round.history().empty());
    EXPECT_FALSE(round.solved());
}

// The secret is minimum + (first draw mod the count of values), and the
// constructor draws nothing more.
TEST(GuessRoundConstruction, SecretComesFromExactlyOneDraw) {
    struct Range {
        unsigned minimum;
        unsigned maximum;
    };
    // [1000, 1009] has 10 values, so a draw ending in 7 gives 1007. [1, kTop] has a count larger
    // than any rand() result, so the remainder is the draw itself, and for [0, kTop] the count
    // wraps to 0.
    const Range ranges[] = {{0, 100}, {1000, 1009}, {5, 5}, {kTop, kTop}, {1, kTop}, {0, kTop}};
    for (const Range& range : ranges) {
        for (unsigned seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(testing::Message()
                         << "[" << range.minimum << ", " << range.maximum << "] seed " << seed);
            std::srand(seed);
            const unsigned first = static_cast<unsigned>(std::rand());
            const int second = std::rand();
            const unsigned count = range.maximum - range.minimum + 1u;
            // A count of 0 means the full range; taking a remainder by it would be undefined, so
            // the draw is the secret as it stands.
            const unsigned expected = count == 0 ? first : range.minimum + first % count;

            std::srand(seed);
            const GuessRound round(range.minimum, range.maximum);
            EXPECT_EQ(round.secret(), expected);
            EXPECT_GE(round.secret(), range.minimum);
            EXPECT_LE(round.secret(), range.maximum);
            // Matches the second reference draw only if the constructor used up one value, which
            // also has to hold for one-value ranges, where the draw cannot alter the secret.
            EXPECT_EQ(std::rand(), second);
        }
    }
}

TEST(GuessRoundConstruction, WholeUnsignedRangeIsPlayable) {
    // No seed is needed, since the steps below read the secret from the round and work for any
    // value under kTop.
    GuessRound round(0, kTop);
    ASSERT_LT(round.secret(), kTop);  // rand() never reaches the top value
    EXPECT_EQ(round.guess(kTop), 0);
    EXPECT_EQ(round.currentMax(), kTop - 1);
    EXPECT_EQ(round.guess(round.secret()), 2);
    EXPECT_EQ(round.tries(), 2);
}

TEST(GuessRoundPlay, OneValueRange) {
    for (unsigned value : {0u, 5u, kTop}) {
        SCOPED_TRACE(value);
        GuessRound round(value, value);
        EXPECT_EQ(round.secret(), value);
        EXPECT_EQ(round.guess(value), 2);
        EXPECT_EQ(round.tries(), 1);
        EXPECT_TRUE(round.solved());
    }
}

// Secret 42 on [0, 100], one row per guess: the answer (a hint code or a
// Deception text) and the state after it.
class WorkedRound : public testing::Test {
protected:
    // Hint 0 says the secret is lower, 1 that it is higher and 2 that the guess hit. For rows that
    // do not throw, thrown is not looked at.
    struct Step {
        unsigned value;
        int hint;  // -1: throws
        const char* thrown;
        unsigned currentMin;
        unsigned currentMax;
        int tries;
    };

    void SetUp() override {
        // The range holds 101 values, so a remainder of 42 makes the secret 0 + 42.
        std::srand(seedForFirstDraw(101, 42));
        round = new GuessRound(0, 100);
        // A fatal failure here makes the test body be skipped, while TearDown still runs and frees
        // the round.
        ASSERT_EQ(round->secret(), 42u);
    }
    void TearDown() override { delete round; }

    // Expects a round without guesses and leaves it solved, so it can run a second time only after
    // reset(). The repeated 50 is refused because the first one lowered the maximum to 49, and
    // refused guesses leave range and tries as they were.
    void walk() {
        const Step steps[] = {
            {50, 0, "", 0, 49, 1},
            {50, -1, "Fool, your guess is out of bound.", 0, 49, 1},
            {40, 1, "", 41, 49, 2},
            {42, 2, "", 42, 42, 3},
            {42, -1, "The game is over.", 42, 42, 3},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message()
                         << "guess " << step.value << " at try " << round->tries());
            if (step.hint < 0) {
                EXPECT_EQ(deceptionFrom([&] { round->guess(step.value); }), step.thrown);
            } else {
                EXPECT_EQ(round->guess(step.value), step.hint);
            }
            EXPECT_EQ(round->currentMin(), step.currentMin);
            EXPECT_EQ(round->currentMax(), step.currentMax);
            EXPECT_EQ(round->tries(), step.tries);
        }
        // The two refused guesses are missing from the history, in step with the three counted
        // tries.
        EXPECT_EQ(round->history(), (std::vector<unsigned>{50, 40, 42}));
        EXPECT_TRUE(round->solved());
        EXPECT_EQ(round->secret(), 42u);
    }

    // Owned by the fixture and built in SetUp, because the seed has to be set before the
    // constructor draws.
    GuessRound* round = nullptr;
};

TEST_F(WorkedRound, HintsRangesAndFailures) {
    walk();
}

TEST_F(WorkedRound, ResetKeepsTheSecretAndReplaysIdentically) {
    walk();
    std::srand(7);
    const int next = std::rand();
    std::srand(7);
    round->reset();
    EXPECT_EQ(std::rand(), next) << "reset must draw no random value";
    EXPECT_EQ(round->secret(), 42u);
    EXPECT_EQ(round->currentMin(), 0u);
    EXPECT_EQ(round->currentMax(), 100u);
    EXPECT_EQ(round->tries(), 0);
    EXPECT_TRUE(round->history().empty());
    EXPECT_FALSE(round->solved());
    // Passes only if no trace of the first walk is left: a stale bound, for one, would refuse the
    // opening 50.
    walk();
}

TEST_F(WorkedRound, BoundsAreInclusive) {
    round->guess(50);
    round->guess(40);
    ASSERT_EQ(round->currentMin(), 41u);
    ASSERT_EQ(round->currentMax(), 49u);
    // Both guesses sit exactly on a bound and still count, which brings the two earlier tries to
    // 4.
    EXPECT_EQ(round->guess(41), 1);
    EXPECT_EQ(round->guess(49), 0);
    EXPECT_EQ(round->tries(), 4);
}

TEST_F(WorkedRound, ValuesOutsideTheRangeChangeNothing) {
    round->guess(50);
    round->guess(40);
    // 40 and 50 are the nearest values outside [41, 49]. The last two would turn negative in a
    // signed 32-bit comparison.
    for (unsigned value : {0u, 40u, 50u, 101u, 2147483648u, kTop}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(deceptionFrom([&] { round->guess(value); }), "Fool, your guess is out of bound.");
        EXPECT_EQ(round->currentMin(), 41u);
        EXPECT_EQ(round->currentMax(), 49u);
        EXPECT_EQ(round->tries(), 2);
        EXPECT_EQ(round->history().size(), 2u);
    }
}

TEST_F(WorkedRound, SolvedRoundAnswersAnyGuessWithGameOver) {
    round->guess(42);
    // The hit shrank the range to [42, 42], so 0 and 1000 are out of bounds as well; the finished
    // state has to be tested before the range.
    for (unsigned value : {0u, 42u, 1000u}) {
        EXPECT_EQ(deceptionFrom([&] { round->guess(value); }), "The game is over.");
    }
    EXPECT_EQ(round->tries(), 1);
}

TEST_F(WorkedRound, GuessesDrawNoRandomValue) {
    std::srand(11);
    const int next = std::rand();
    std::srand(11);
    // One miss and one hit, so both kinds of answer are covered.
    round->guess(50);
    round->guess(42);
    EXPECT_EQ(std::rand(), next);
}

}  // namespace
