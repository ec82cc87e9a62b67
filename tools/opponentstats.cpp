// Plays each computer opponent over every secret of [0, 100] and prints how
// many tries they need: mean, best, worst and how many games took each count.
// Random Joe and Risky Bob draw random values, so they play every secret once
// per seed. Usage: opponentstats [seeds]   (default 1000)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/BisectOpponent.h"
#include "game/GuessRound.h"
#include "game/RandomOpponent.h"
#include "game/RiskyOpponent.h"

namespace {

// Both ends are included, so 101 secrets are played.
const unsigned kMinimum = 0;
const unsigned kMaximum = 100;

// One opponent with its running tally. `make` is a plain function pointer, so the lambdas given
// for it cannot capture anything.
struct Contestant {
    const char* name;
    std::unique_ptr<Opponent> (*make)(GuessRound* round);
    bool drawsRandomValues;
    std::vector<long> gamesByTries = {};  // index: tries
    long games = 0;
    long totalTries = 0;
    int best = 0;
    int worst = 0;

    // The table grows as needed: a first game of 7 tries makes it 8 long, with the new slots at
    // zero. `tries` must not be negative, as it is used as an index.
    void count(int tries) {
        if (gamesByTries.size() <= static_cast<std::size_t>(tries)) {
            gamesByTries.resize(tries + 1);
        }
        ++gamesByTries[tries];
        ++games;
        totalTries += tries;
        // `games` has already been raised, so 1 means the first game. Without that case the
        // starting 0 would stay the minimum for good.
        best = games == 1 ? tries : std::min(best, tries);
        worst = std::max(worst, tries);
    }
};

// The secret is drawn by the round's constructor, so each secret is reached
// by seeding just before building the round.
GuessRound makeRoundWithSecret(unsigned secret) {
    // The loop has no exit but a match, so `secret` must be a value the constructor can draw.
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        GuessRound round(kMinimum, kMaximum);
        if (round.secret() == secret) {
            return round;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Text without a number gives 0, which the next check turns down.
    const long seeds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    if (argc > 2 || seeds < 1) {
        std::fprintf(stderr, "usage: opponentstats [seeds]\n");
        return 2;
    }

    Contestant contestants[] = {
        {"Random Joe",
         [](GuessRound* round) -> std::unique_ptr<Opponent> {
             return std::make_unique<RandomOpponent>(round);
         },
         true},
        {"Binary Jack",
         [](GuessRound* round) -> std::unique_ptr<Opponent> {
             return std::make_unique<BisectOpponent>(round);
         },
         false},
        {"Risky Bob",
         [](GuessRound* round) -> std::unique_ptr<Opponent> {
             return std::make_unique<RiskyOpponent>(round);
         },
         true},
    };

    for (unsigned secret = kMinimum; secret <= kMaximum; ++secret) {
        // The search for a seed is done once per secret, and all contestants then share the round.
        GuessRound round = makeRoundWithSecret(secret);
        for (Contestant& contestant : contestants) {
            // By default this makes 101 games for an opponent without random values and 101,000
            // for each of the others.
            const long runs = contestant.drawsRandomValues ? seeds : 1;
            for (long seed = 1; seed <= runs; ++seed) {
                // The round still holds the last game, so it is cleared first. The tally relies on
                // the secret staying the same through this.
                round.reset();
                // Seeded after the reset and before the opponent is built, so a given seed starts
                // the same random sequence for each secret and opponent.
                std::srand(static_cast<unsigned>(seed));
                // The opponent lives only for this statement, so it is gone before the round it
                // points to is reset.
                contestant.count(contestant.make(&round)->play());
            }
        }
    }

    std::printf("Every secret of [%u, %u]; the random opponents over %ld seeds each.\n\n", kMinimum,
                kMaximum, seeds);
    std::printf("%-12s %9s %7s %5s %6s\n", "Opponent", "Games", "Mean", "Best", "Worst");
    std::size_t longest = 0;
    for (const Contestant& contestant : contestants) {
        std::printf("%-12s %9ld %7.3f %5d %6d\n", contestant.name, contestant.games,
                    static_cast<double>(contestant.totalTries) / contestant.games, contestant.best,
                    contestant.worst);
        // Sizes are one more than the highest count of tries, which is why the loop below stops
        // before `longest`.
        longest = std::max(longest, contestant.gamesByTries.size());
    }

    std::printf("\nGames by tries (count and share of that opponent's games)\n%5s", "Tries");
    for (const Contestant& contestant : contestants) {
        std::printf("   %17s", contestant.name);
    }
    std::printf("\n");
    for (std::size_t tries = 1; tries < longest; ++tries) {
        std::printf("%5zu", tries);
        for (const Contestant& contestant : contestants) {
            // The tables differ in length, and a count past the end of one means no such games.
            const long games =
                tries < contestant.gamesByTries.size() ? contestant.gamesByTries[tries] : 0;
            if (games == 0) {
                std::printf("   %17s", "-");
            } else {
                // 8 + 2 + 6 characters and the percent sign make 17, the width of the headings and
                // of the dash.
                std::printf("   %8ld  %6.2f%%", games, 100.0 * games / contestant.games);
            }
        }
        std::printf("\n");
    }
    return 0;
}
