#pragma once

// One contestant's running statistics since start-up. best and worst are 0
// until the first round is recorded; games is always wins + losses. The
// average, totalTries / games, is left to whoever shows it.
class PlayerRecord {
public:
    // Only the player's record uses it: 0 Vampire Boy, 1 Freckle Lad,
    // 2 Gothic Girl, 3 Ribbon Lass.
    int avatar = 0;

    void recordWin(unsigned tries);
    void recordLoss(unsigned tries);

    int wins() const { return wins_; }
    int losses() const { return losses_; }
    unsigned worst() const { return worst_; }
    unsigned best() const { return best_; }
    unsigned totalTries() const { return totalTries_; }
    int games() const { return games_; }

private:
    void countGame(unsigned tries);

    int wins_ = 0;
    int losses_ = 0;
    unsigned worst_ = 0;
    unsigned best_ = 0;
    unsigned totalTries_ = 0;
    int games_ = 0;
};

// The human player's record, made on the first call and the same on every
// later one. The player's contestant panel deletes it at shutdown.
PlayerRecord* playerRecord();
