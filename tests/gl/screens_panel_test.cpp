// The contestant panel: its layout, texts, looks, and who frees which picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/PlayerRecord.h"
#include "graphics/Picture.h"
#include "screens/ContestantPanel.h"
#include "screens/PortraitSet.h"
#include "support/ChildLayout.h"

namespace {

// Drives a panel through its public calls and compares label texts, colours and picture addresses
// with what the test handed in. Two routes build the panel: a fixture that keeps the record
// pointer, so games can be added later, and parameterized tests that build their own panel so they
// can delete it and still count afterwards. This counter is shared by all counted pictures, so a
// test that reads it must zero it before creating its set. Pictures are never deleted by the tests
// themselves; the panel does that.
int picturesDestroyed = 0;

// The built-in image, counted when destroyed.
class CountedPicture : public Picture {
public:
    CountedPicture() : Picture(nullptr) {}
    // Runs through a Picture pointer, so the count depends on the base destructor being virtual.
    // The counter lies outside the object and stays readable after the picture is gone.
    ~CountedPicture() override { ++picturesDestroyed; }
};

// Three separate objects, so an address comparison tells which of them is on show.
PortraitSet countedSet() {
    return PortraitSet{new CountedPicture, new CountedPicture, new CountedPicture};
}

bool isWhite(const Color& c) {
    return c.red == 1 && c.green == 1 && c.blue == 1 && c.alpha == 1;
}

bool isCyan(const Color& c) {
    return c.red == 0 && c.green == 1 && c.blue == 1 && c.alpha == 1;
}

class ContestantPanelTest : public testing::Test {
protected:
    void SetUp() override {
        // The previous test's TearDown destroyed a panel and raised the count, so it starts again
        // here.
        picturesDestroyed = 0;
        pictures = countedSet();
        record = new PlayerRecord;
        // Where the game screen puts the player's panel.
        panel = new ContestantPanel(10, 462, 300, 128, &pictures, 128, 128, "Vampire Boy", record);
    }
    // Frees the pictures through the panel; deleting them here as well would free them twice.
    void TearDown() override { delete panel; }

    PortraitSet pictures{};
    PlayerRecord* record = nullptr;
    ContestantPanel* panel = nullptr;
};

TEST_F(ContestantPanelTest, ChildrenSitRightOfThePortrait) {
    // Absolute coordinates, derived from the panel's corner: the labels start at 10 + 128 + 10 =
    // 148, and the result label's 162 reaches the right edge at 310.
    const std::vector<fixtures::ChildBox> layout = {
        {"portrait", panel->portraitWidget, 10, 462, 128, 128},
        {"name", panel->nameLabel, 148, 540, 150, 40},
        {"result", panel->resultLabel, 148, 472, 162, 40},
        {"statistics", panel->statsLabel, 148, 512, 100, 20},
    };
    // A fatal failure inside the helper only returns from the helper; the macro ends this test
    // too.
    ASSERT_NO_FATAL_FAILURE(fixtures::expectChildren(*panel, layout));
    EXPECT_FLOAT_EQ(panel->width, 300);
    EXPECT_FLOAT_EQ(panel->height, 128);
}

TEST_F(ContestantPanelTest, StartsNormalWithBlankResultAndEmptyStatistics) {
    EXPECT_EQ(panel->shownPicture, pictures.normal);
    EXPECT_EQ(panel->portraitWidget->background, pictures.normal);
    EXPECT_EQ(panel->happyPicture, pictures.happy);
    EXPECT_EQ(panel->madPicture, pictures.mad);
    EXPECT_EQ(panel->nameLabel->text, "Vampire Boy");
    EXPECT_EQ(panel->resultLabel->text, " ");
    // Text set at construction. It has a plain nan, unlike the text written by showResult for an
    // empty record, so the two can be told apart.
    EXPECT_EQ(panel->statsLabel->text, "0-0-0-0-nan");
    EXPECT_TRUE(isWhite(panel->nameLabel->color));
    EXPECT_TRUE(isWhite(panel->resultLabel->color));
    EXPECT_TRUE(isWhite(panel->statsLabel->color));
}

TEST_F(ContestantPanelTest, ShowTriesCountsInTriesButOneTry) {
    // Zero gives the same single space as a fresh panel, and one is the only singular among these
    // cases.
    const struct {
        int tries;
        const char* text;
    } cases[] = {
        {0, " "},
        {1, "got it in 1 try"},
        {2, "got it in 2 tries"},
        {12, "got it in 12 tries"},
    };
    for (const auto& c : cases) {
        panel->showTries(c.tries);
        EXPECT_EQ(panel->resultLabel->text, c.text) << c.tries;
    }
}

// The order is wins, losses, best, worst, average. The lost game counts towards the average: (4 +
// 9 + 6 + 6) / 4 = 6.25, while the wins alone would give 6.33.
TEST_F(ContestantPanelTest, StatisticsLineShowsBestBeforeWorst) {
    // 3 wins and 1 loss, 25 tries in 4 games, best 4 and worst 9.
    record->recordWin(4);
    record->recordWin(9);
    record->recordWin(6);
    record->recordLoss(6);
    panel->showResult(6, 6);
    EXPECT_EQ(panel->statsLabel->text, "3-1-4-9-6.25");
    EXPECT_EQ(panel->resultLabel->text, "got it in 6 tries");
}

TEST_F(ContestantPanelTest, EmptyRecordAverageIsNotANumber) {
    panel->showResult(3, 3);
    const std::string text = panel->statsLabel->text;
    // The first of the two dashes is the separator, the second is the sign of the printed NaN.
    EXPECT_EQ(text, "0-0-0-0--nan");
}

TEST_F(ContestantPanelTest, WinnerSmilesInCyanLoserScowls) {
    // Equal arguments make a winner; 7 against 5 below makes a loser. The first argument is the
    // number put in the result text.
    panel->showResult(5, 5);
    EXPECT_EQ(panel->shownPicture, pictures.happy);
    EXPECT_EQ(panel->portraitWidget->background, pictures.happy);
    EXPECT_TRUE(isCyan(panel->nameLabel->color));

    // A loss without a reset in between keeps the cyan name.
    panel->showResult(7, 5);
    EXPECT_EQ(panel->shownPicture, pictures.mad);
    EXPECT_EQ(panel->portraitWidget->background, pictures.mad);
    EXPECT_TRUE(isCyan(panel->nameLabel->color));
    EXPECT_EQ(panel->resultLabel->text, "got it in 7 tries");

    panel->resetPanel();
    EXPECT_EQ(panel->shownPicture, pictures.normal);
    EXPECT_EQ(panel->portraitWidget->background, pictures.normal);
    EXPECT_TRUE(isWhite(panel->nameLabel->color));
    EXPECT_EQ(panel->resultLabel->text, " ");
}

TEST_F(ContestantPanelTest, LoserKeepsAWhiteName) {
    panel->showResult(7, 5);
    EXPECT_EQ(panel->shownPicture, pictures.mad);
    EXPECT_TRUE(isWhite(panel->nameLabel->color));
}

// Reset blanks the result and restores the look, but the line written by showResult stays.
TEST_F(ContestantPanelTest, ResetKeepsTheStatistics) {
    record->recordWin(3);
    panel->showResult(3, 3);
    panel->resetPanel();
    EXPECT_EQ(panel->statsLabel->text, "1-0-3-3-3.00");
}

TEST_F(ContestantPanelTest, SetNameReplacesTheName) {
    panel->setName("Gothic Girl");
    EXPECT_EQ(panel->nameLabel->text, "Gothic Girl");
}

// Which look is on show when the panel is handed new pictures or destroyed.
enum class Look { Normal, Happy, Mad };

// Normal makes no call, so it relies on the panel already showing its normal picture, as it does
// after construction and after setPictures.
void showLook(ContestantPanel* panel, Look look) {
    if (look == Look::Happy) {
        panel->showResult(2, 2);
    } else if (look == Look::Mad) {
        panel->showResult(3, 2);
    }
}

class PictureOwnershipTest : public testing::TestWithParam<Look> {};

// The picture on show is also held as one of the three looks, so each look is tried to prove that
// it is not freed a second time or missed.
TEST_P(PictureOwnershipTest, DestroyingThePanelFreesEachPictureOnce) {
    picturesDestroyed = 0;
    PortraitSet set = countedSet();
    ContestantPanel* panel =
        new ContestantPanel(0, 0, 300, 128, &set, 128, 128, "Random Joe", new PlayerRecord);
    showLook(panel, GetParam());
    delete panel;
    EXPECT_EQ(picturesDestroyed, 3);
}

TEST_P(PictureOwnershipTest, SetPicturesFreesAllThreeOldOnesAndShowsTheNewNormal) {
    picturesDestroyed = 0;
    PortraitSet first = countedSet();
    ContestantPanel* panel =
        new ContestantPanel(0, 0, 300, 128, &first, 128, 128, "Random Joe", new PlayerRecord);
    showLook(panel, GetParam());
    PortraitSet second = countedSet();
    panel->setPictures(&second);
    // Counted before the panel is deleted, so these three are the old set, including the one that
    // was on show.
    EXPECT_EQ(picturesDestroyed, 3);
    EXPECT_EQ(panel->shownPicture, second.normal);
    EXPECT_EQ(panel->portraitWidget->background, second.normal);
    EXPECT_EQ(panel->happyPicture, second.happy);
    EXPECT_EQ(panel->madPicture, second.mad);

    // The new set works as the first did, and goes exactly once.
    showLook(panel, GetParam());
    delete panel;
    // Three from the first set plus three from the second.
    EXPECT_EQ(picturesDestroyed, 6);
}

// Supplies the suffix of each generated test name, which googletest requires to be unique within
// the suite.
std::string lookName(const testing::TestParamInfo<Look>& info) {
    switch (info.param) {
    case Look::Normal: return "Normal";
    case Look::Happy: return "Happy";
    case Look::Mad: return "Mad";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(EveryLook, PictureOwnershipTest,
                         testing::Values(Look::Normal, Look::Happy, Look::Mad), lookName);

TEST(ContestantPanelWithoutRecord, LeavesTheStatisticsLineAlone) {
    picturesDestroyed = 0;
    PortraitSet set = countedSet();
    ContestantPanel panel(0, 0, 300, 128, &set, 128, 128, "Risky Bob", nullptr);
    panel.showResult(4, 4);
    // Still the constructor's text: without a record showResult skips this line but writes the
    // result.
    EXPECT_EQ(panel.statsLabel->text, "0-0-0-0-nan");
    EXPECT_EQ(panel.resultLabel->text, "got it in 4 tries");
}

}  // namespace
