// The player's scoreboard: five caption-and-value rows.
#include <gtest/gtest.h>

#include <string>

#include "game/PlayerRecord.h"
#include "screens/Scoreboard.h"

namespace {

// Checks the scoreboard in two stages: the geometry and zero texts it has once constructed, then
// the texts after updateFrom has read a PlayerRecord. The fixture builds a new board for each
// test, so no values carry over. Records are filled first and passed in afterwards, as the labels
// are compared only after that call.
class ScoreboardTest : public testing::Test {
protected:
    // Where the game screen puts it.
    Scoreboard board{400, 200, 200, 200};
};

TEST_F(ScoreboardTest, RowsStackFromAverageAtTheBottomToWinAtTheTop) {
    const float captionWidth = 200 * 0.6666667f;
    // The value column starts 10 after the caption column, and its width gives up the same 10, so
    // it ends at the board's right edge: 543.33 + 56.67 = 600.
    const float valueX = 400 + (captionWidth + 10);
    const float valueWidth = 200 * 0.33333334f - 10;
    struct Row {
        const char* caption;
        Label* captionLabel;
        Label* valueLabel;
        float y;
    };
    // Listed bottom row first, in steps of 200 / 5 = 40, because the index also gives the position
    // among the children.
    const Row rows[] = {
        {"Average", board.averageCaption, board.averageValue, 200},
        {"Worst", board.worstCaption, board.worstValue, 240},
        {"Best", board.bestCaption, board.bestValue, 280},
        {"Lost", board.lostCaption, board.lostValue, 320},
        {"Win", board.winCaption, board.winValue, 360},
    };
    // Fatal, since the loop indexes up to children[9] and a shorter list would be read past its
    // end.
    ASSERT_EQ(board.children.size(), 10u);
    for (size_t k = 0; k < 5; ++k) {
        const Row& r = rows[k];
        // Captions first, then values, each from the bottom row up.
        EXPECT_EQ(board.children[k], r.captionLabel) << r.caption;
        EXPECT_EQ(board.children[k + 5], r.valueLabel) << r.caption;
        EXPECT_EQ(r.captionLabel->text, r.caption);

        EXPECT_FLOAT_EQ(r.captionLabel->x, 400) << r.caption;
        EXPECT_FLOAT_EQ(r.captionLabel->y, r.y) << r.caption;
        EXPECT_FLOAT_EQ(r.captionLabel->width, captionWidth) << r.caption;
        EXPECT_FLOAT_EQ(r.captionLabel->height, 40) << r.caption;

        EXPECT_FLOAT_EQ(r.valueLabel->x, valueX) << r.caption;
        EXPECT_FLOAT_EQ(r.valueLabel->y, r.y) << r.caption;
        EXPECT_FLOAT_EQ(r.valueLabel->width, valueWidth) << r.caption;
        EXPECT_FLOAT_EQ(r.valueLabel->height, 40) << r.caption;
    }
    // Pins the computed expectations to literal numbers, so a slip in the formulas above cannot go
    // unnoticed.
    EXPECT_FLOAT_EQ(captionWidth, 133.33334f);
    EXPECT_FLOAT_EQ(valueX, 543.33334f);
    EXPECT_FLOAT_EQ(valueWidth, 56.666668f);
    // The block does not grow past its own box.
    EXPECT_FLOAT_EQ(board.width, 200);
    EXPECT_FLOAT_EQ(board.height, 200);
}

TEST_F(ScoreboardTest, ValuesReadZeroBeforeTheFirstUpdate) {
    for (Label* value :
         {board.winValue, board.lostValue, board.bestValue, board.worstValue, board.averageValue}) {
        EXPECT_EQ(value->text, "0");
    }
}

TEST_F(ScoreboardTest, RecordWithoutGamesGivesANotANumberAverage) {
    // No games means no divisor for the average, while the other four values stay printable as
    // zero.
    PlayerRecord empty;
    board.updateFrom(empty);
    EXPECT_EQ(board.winValue->text, "0");
    EXPECT_EQ(board.lostValue->text, "0");
    EXPECT_EQ(board.bestValue->text, "0");
    EXPECT_EQ(board.worstValue->text, "0");
    const std::string average = board.averageValue->text;
    EXPECT_EQ(average, "-nan");
}

TEST_F(ScoreboardTest, ShowsBestAsTheFewestAndWorstAsTheMostTries) {
    // 2 wins, 2 losses, 25 tries in 4 games, best 4, worst 9.
    PlayerRecord record;
    // The highest count belongs to a loss and the wins reach only 6, so a worst of 9 proves that
    // lost games are included. The average is (4 + 9 + 6 + 6) / 4 = 6.25.
    record.recordWin(4);
    record.recordLoss(9);
    record.recordWin(6);
    record.recordLoss(6);
    board.updateFrom(record);
    EXPECT_EQ(board.winValue->text, "2");
    EXPECT_EQ(board.lostValue->text, "2");
    EXPECT_EQ(board.bestValue->text, "4");
    EXPECT_EQ(board.worstValue->text, "9");
    EXPECT_EQ(board.averageValue->text, "6.25");
}

}  // namespace
