/*
 * Feeds wins and losses to PlayerRecord and compares its counters after each round. The walk
 * helper applies a table of rounds to one record, so the expected values in a row build on the
 * rows before it. The last test checks that playerRecord() keeps handing out the same object.
 */
#include <cstdio>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "game/PlayerRecord.h"

namespace {

TEST(PlayerRecord, FreshRecordIsAllZero) {
    const PlayerRecord record;
    EXPECT_EQ(record.avatar, 0);
    EXPECT_EQ(record.wins(), 0);
    EXPECT_EQ(record.losses(), 0);
    EXPECT_EQ(record.best(), 0u);
    EXPECT_EQ(record.worst(), 0u);
    EXPECT_EQ(record.totalTries(), 0u);
    EXPECT_EQ(record.games(), 0);
}

// One row per recorded round and every field after it.
struct RecordStep {
    bool win;
    unsigned tries;
    int wins;
    int losses;
    unsigned best;
    unsigned worst;
    unsigned totalTries;
    int games;
};

void walk(PlayerRecord& record, std::initializer_list<RecordStep> steps) {
    for (const RecordStep& step : steps) {
        SCOPED_TRACE(testing::Message() << (step.win ? "win " : "loss ") << step.tries);
        if (step.win) {
            record.recordWin(step.tries);
        } else {
            record.recordLoss(step.tries);
        }
        EXPECT_EQ(record.wins(), step.wins);
        EXPECT_EQ(record.losses(), step.losses);
        EXPECT_EQ(record.best(), step.best);
        EXPECT_EQ(record.worst(), step.worst);
        EXPECT_EQ(record.totalTries(), step.totalTries);
        EXPECT_EQ(record.games(), step.games);
        // Recording a round must leave the avatar alone, so walk expects a record whose avatar is
        // still 0.
        EXPECT_EQ(record.avatar, 0);
    }
}

TEST(PlayerRecord, WinsLossesBestWorstAndAverage) {
    PlayerRecord record;
    // The first round must set best to 5, although the fresh value 0 is smaller. Losses count as
    // well: the 8 raises worst, the 3 lowers best, and the total reaches 5 + 8 + 3 = 16.
    walk(record, {
                     {true, 5, 1, 0, 5, 5, 5, 1},
                     {false, 8, 1, 1, 5, 8, 13, 2},
                     {false, 3, 1, 2, 3, 8, 16, 3},
                 });
    char average[32];
    // The cast keeps the fraction: 16 / 3 prints as 5.33, where integer division would give 5.
    std::snprintf(average, sizeof average, "%.2f",
                  static_cast<double>(record.totalTries()) / record.games());
    EXPECT_STREQ(average, "5.33");
}

// Tries compare unsigned: a count past 2^31 is the worst, not a negative best.
TEST(PlayerRecord, ComparesTriesUnsigned) {
    PlayerRecord record;
    // The total, 3000000003, still fits in 32 unsigned bits, so this checks the comparison without
    // any wrapping.
    walk(record, {
                     {false, 3, 0, 1, 3, 3, 3, 1},
                     {true, 3000000000u, 1, 1, 3, 3000000000u, 3000000003u, 2},
                 });
}

TEST(PlayerRecord, AvatarIsWritable) {
    PlayerRecord record;
    // Set before the round, so that a recordWin which reset the avatar would be caught.
    record.avatar = 2;
    record.recordWin(4);
    EXPECT_EQ(record.avatar, 2);
}

TEST(PlayerRecord, PlayerRecordIsOneProcessWideInstance) {
    PlayerRecord* first = playerRecord();
    ASSERT_NE(first, nullptr);
    // Compares pointers only, so the test holds whatever the shared record contains by then.
    EXPECT_EQ(playerRecord(), first);
    EXPECT_EQ(playerRecord(), first);
}

}  // namespace
