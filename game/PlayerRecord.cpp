/*
 * Counts finished games; wins and losses share one step, so totals and extremes cover both.
 */
#include "game/PlayerRecord.h"

void PlayerRecord::recordWin(unsigned tries) {
    ++wins_;
    countGame(tries);
}

void PlayerRecord::recordLoss(unsigned tries) {
    ++losses_;
    countGame(tries);
}

void PlayerRecord::countGame(unsigned tries) {
    totalTries_ += tries;
    ++games_;
    // 0 stands for "nothing recorded yet" in both.
    if (best_ == 0) {
        best_ = tries;
    }
    if (worst_ == 0) {
        worst_ = tries;
    }
    // After a first game of 5 tries both are 5; a later 3 lowers only best_.
    if (tries < best_) {
        best_ = tries;
    }
    if (tries > worst_) {
        worst_ = tries;
    }
}

PlayerRecord* playerRecord() {
    static PlayerRecord* const record = new PlayerRecord;
    return record;
}
