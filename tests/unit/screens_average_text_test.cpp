// The average tries as the scoreboard and a contestant panel write it: the
// same text on every platform, though C libraries each write a NaN their
// own way. No drawing involved.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/PlayerRecord.h"
#include "screens/ContestantPanel.h"
#include "screens/Scoreboard.h"

namespace {

TEST(AverageTextTest, ScoreboardAndPanelWriteTheSameAverageEverywhere) {
    // Rounds as (won, tries).
    const struct {
        std::vector<std::pair<bool, unsigned>> rounds;
        const char* average;
        const char* statistics;
    } cases[] = {
        {{}, "-nan", "0-0-0-0--nan"},
        {{{true, 4}}, "4.00", "1-0-4-4-4.00"},
        {{{true, 5}, {false, 8}, {false, 3}}, "5.33", "1-2-3-8-5.33"},
        {{{true, 1}, {true, 2}}, "1.50", "2-0-1-2-1.50"},
    };
    for (const auto& c : cases) {
        PlayerRecord record;
        for (const auto& [won, tries] : c.rounds) {
            won ? record.recordWin(tries) : record.recordLoss(tries);
        }
        Scoreboard board(0, 0, 200, 200);
        board.updateFrom(record);
        EXPECT_EQ(board.averageValue->text, c.average) << c.rounds.size() << " rounds";

        // No portraits: the panel's text needs none.
        PortraitSet pictures{nullptr, nullptr, nullptr};
        ContestantPanel panel(0, 0, 300, 128, &pictures, 128, 128, "Random Joe",
                              new PlayerRecord(record));
        panel.showResult(3, 3);
        EXPECT_EQ(panel.statsLabel->text, c.statistics) << c.rounds.size() << " rounds";
    }
}

}  // namespace
