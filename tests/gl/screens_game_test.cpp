// The game screen on its own under the root: guesses typed through the real
// focus path, the opponents' replay, wins and losses, Reset and the avatar.
#include <gtest/gtest.h>

#include <GL/glut.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/Frame.h"
#include "app/Input.h"
#include "game/PlayerRecord.h"
#include "gui/Focus.h"
#include "gui/Widget.h"
#include "screens/GameScreen.h"
#include "support/ChildLayout.h"
#include "support/PixelProbe.h"

namespace {

// A seed whose first draw, rand() % 101, is secret.
unsigned seedFor(unsigned secret) {
    // The values of rand() depend on the C library, so the seed is searched for and not written
    // down. The secret must lie in 0 to 100, the only remainders of 101, or the loop finds no
    // match. The matching draw is used up on return, so the caller has to call srand with the seed
    // again.
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (static_cast<unsigned>(std::rand()) % 101 == secret) {
            return seed;
        }
    }
}

// Sends no motion beforehand, unlike a real mouse; the press carries its own coordinates, which is
// enough to reach the field and Reset.
void clickAt(float x, float y) {
    routeButton(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    routeButton(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
}

void typeKeys(const std::string& keys) {
    for (char key : keys) {
        keyboardCallback(static_cast<unsigned char>(key), 0, 0);
    }
}

// Types the number and presses Enter.
void enterGuess(const std::string& digits) {
    // The "\r" is Enter, which makes the field hand its digits to the round; without it they would
    // just stay in the field.
    typeKeys(digits + "\r");
}

// Exact comparison is fine for these values, since 0 and 1 have exact float representations.
bool isWhite(const Color& c) {
    return c.red == 1 && c.green == 1 && c.blue == 1 && c.alpha == 1;
}

// Cyan is the colour of a winner's name; losers and contestants in a fresh round have theirs in
// white.
bool isCyan(const Color& c) {
    return c.red == 0 && c.green == 1 && c.blue == 1 && c.alpha == 1;
}

// Each test gets a new root with nothing but a game screen on it. The screen and the record are
// not deleted by the fixture: the record belongs to the player's panel and the screen to the tree.
class GameScreenTest : public testing::Test {
protected:
    void SetUp() override {
        // Settles a repaint left pending by earlier work before this test's tree exists, so that
        // it cannot be counted among this test's frames.
        redrawIfNeeded();
        Widget* root = rootComponent(800, 600);
        // The player's panel takes ownership of the record.
        player = new PlayerRecord;
        screen = new GameScreen(0, 0, 800, 600, player);
        root->addChild(screen);
    }
    void TearDown() override {
        // The focus goes first, because it may still point at the guess field, which the next line
        // destroys.
        setFocus(nullptr, nullptr);
        destroyRoot();
    }

    // A fresh round on a known secret.
    void startRound(unsigned secret) {
        // The new round must take the very next draw, so nothing that calls rand() may come
        // between the seeding and newRound().
        std::srand(seedFor(secret));
        screen->newRound();
        // Checks the assumption behind seedFor, that the secret is the first draw modulo 101. If
        // the round drew differently, the tests with worked numbers would fail in confusing ways.
        ASSERT_EQ(screen->round->secret(), secret);
    }

    // Clicks the guess field through the root, as a user would.
    void focusField() {
        // The centre of the field's box, which starts at (400, 450) and measures 100 by 40.
        clickAt(450, 470);
        ASSERT_TRUE(screen->guessField->hasFocus());
    }

    std::string fieldText() { return screen->guessField->label.getText(); }

    PlayerRecord* player = nullptr;
    GameScreen* screen = nullptr;
};

TEST_F(GameScreenTest, ChildrenFollowTheLayout) {
    // The rows are in the order of the screen's children. Reset and Back are taken from the list
    // by position, 7 and 8, so a child inserted before them shifts both.
    const std::vector<fixtures::ChildBox> layout = {
        {"player", screen->playerPanel, 10, 462, 300, 128},
        {"Random Joe", screen->joePanel, 10, 328, 300, 128},
        {"Binary Jack", screen->jackPanel, 10, 194, 300, 128},
        {"Risky Bob", screen->bobPanel, 10, 60, 300, 128},
        {"guess field", screen->guessField, 400, 450, 100, 40},
        {"hint", screen->hintLabel, 400, 510, 200, 40},
        {"range", screen->boundsLabel, 400, 560, 200, 40},
        {"Reset", screen->children[7], 520, 450, 100, 40},
        {"Back", screen->children[8], 300, 20, 200, 30},
        {"scoreboard", screen->scoreboard, 400, 200, 200, 200},
    };
    // A fatal failure inside a helper leaves only that helper. The macro carries it over to this
    // test, which must not go on to cast children 7 and 8 if the list is not as expected.
    ASSERT_NO_FATAL_FAILURE(fixtures::expectChildren(*screen, layout));
    EXPECT_EQ(static_cast<Button*>(screen->children[7])->label.text, "Reset");
    EXPECT_EQ(static_cast<Button*>(screen->children[8])->label.text, "Back");

    const struct {
        ContestantPanel* panel;
        const char* name;
        const char* normal;
        const char* happy;
        const char* mad;
    } panels[] = {
        {screen->playerPanel, "Vampire Boy", "vampire.png", "vampireHappy.png", "vampireMad.png"},
        {screen->joePanel, "Random Joe", "random.png", "randomHappy.png", "randomMad.png"},
        {screen->jackPanel, "Binary Jack", "binary.png", "binaryHappy.png", "binaryMad.png"},
        {screen->bobPanel, "Risky Bob", "risky.png", "riskyHappy.png", "riskyMad.png"},
    };
    for (const auto& p : panels) {
        EXPECT_EQ(p.panel->nameLabel->text, p.name);
        EXPECT_EQ(p.panel->normalPicture->fileName, p.normal);
        EXPECT_EQ(p.panel->happyPicture->fileName, p.happy);
        EXPECT_EQ(p.panel->madPicture->fileName, p.mad);
    }
    // Compared by address: a panel has to show the same record that the screen counts into, or its
    // figures would stay behind.
    EXPECT_EQ(screen->playerPanel->record, player);
    EXPECT_EQ(screen->joePanel->record, screen->joeStats);
    EXPECT_EQ(screen->jackPanel->record, screen->jackStats);
    EXPECT_EQ(screen->bobPanel->record, screen->bobStats);
}

TEST_F(GameScreenTest, StartsAFreshRoundWithTheScoreboardRead) {
    EXPECT_EQ(screen->hintLabel->text, "Guess a number");
    EXPECT_EQ(screen->boundsLabel->text, "[0, 100]");
    EXPECT_EQ(fieldText(), "");
    EXPECT_TRUE(screen->guessField->numericOnly);
    EXPECT_EQ(screen->guessField->maxLength, 3);
    // An ASSERT, since the following lines go through this pointer.
    ASSERT_NE(screen->round, nullptr);
    EXPECT_FALSE(screen->round->solved());
    EXPECT_EQ(screen->round->currentMin(), 0u);
    EXPECT_EQ(screen->round->currentMax(), 100u);
    EXPECT_EQ(screen->shownAvatar, 0);
    for (ContestantPanel* panel :
         {screen->playerPanel, screen->joePanel, screen->jackPanel, screen->bobPanel}) {
        EXPECT_EQ(panel->shownPicture, panel->normalPicture);
        // The empty result is a single space and not an empty string, which matters to anyone
        // comparing the text.
        EXPECT_EQ(panel->resultLabel->text, " ");
    }
    // Read from the empty record at construction: 0 / 0, not the initial "0".
    const std::string average = screen->scoreboard->averageValue->text;
    EXPECT_EQ(average, "-nan");
}

TEST_F(GameScreenTest, WorkedRoundOnTheSecret42) {
    startRound(42);
    focusField();

    // On the secret 42 the guess 50 is too high and pulls the maximum to 49, and 40 is too low and
    // lifts the minimum to 41. The guess 60 then lies outside [41, 49].
    const struct {
        const char* typed;
        const char* hint;
        const char* range;
        int tries;
    } steps[] = {
        {"50", "Guess lower", "[0, 49]", 1},
        {"40", "Guess higher", "[41, 49]", 2},
        // Refused: the try does not count and the range stays.
        {"60", "Fool, your guess is out of bound.", "[41, 49]", 2},
    };
    for (const auto& step : steps) {
        // The digits are typed without Enter so that the field's text can be checked before the
        // guess clears it.
        typeKeys(step.typed);
        EXPECT_EQ(fieldText(), step.typed);
        // Read after the digits, whose own repaints would otherwise be counted along with that of
        // Enter.
        unsigned long before = framesPainted();
        typeKeys("\r");
        EXPECT_EQ(screen->hintLabel->text, step.hint) << step.typed;
        EXPECT_EQ(screen->boundsLabel->text, step.range) << step.typed;
        EXPECT_EQ(fieldText(), "") << step.typed;
        EXPECT_EQ(screen->round->tries(), step.tries) << step.typed;
        // The keyboard callback repaints what the guess changed.
        EXPECT_EQ(framesPainted(), before + 1) << step.typed;
        EXPECT_FALSE(redrawPending());
    }

    // The third guess that counts, as 60 was refused. Solving the round closes the range to [42,
    // 42].
    enterGuess("42");
    const std::string verdict = screen->hintLabel->text;
    // Any of the three phrases is accepted, so the test does not depend on which one the round
    // picks.
    EXPECT_TRUE(verdict == "Groovy!" || verdict == "Pretty" || verdict == "Good game") << verdict;
    EXPECT_EQ(screen->boundsLabel->text, "[42, 42]");
    EXPECT_EQ(fieldText(), "");
    EXPECT_TRUE(screen->round->solved());
    EXPECT_EQ(screen->playerPanel->resultLabel->text, "got it in 3 tries");
    EXPECT_EQ(player->games(), 1);
    EXPECT_EQ(player->totalTries(), 3u);

    // Once solved, Enter judges nothing: the digits stay, the range stays.
    typeKeys("7\r");
    EXPECT_EQ(screen->hintLabel->text, "The game's already solved!");
    EXPECT_EQ(fieldText(), "7");
    EXPECT_EQ(screen->boundsLabel->text, "[42, 42]");
    EXPECT_EQ(player->games(), 1);
}

TEST_F(GameScreenTest, LeadingZerosAreRead) {
    startRound(42);
    focusField();
    // Three characters fill the field to its maximum length. They are read as 7, which is below
    // 42, so the minimum becomes 8.
    enterGuess("007");
    EXPECT_EQ(screen->hintLabel->text, "Guess higher");
    EXPECT_EQ(screen->boundsLabel->text, "[8, 100]");
    // The size is settled first because the next line reads element 0.
    ASSERT_EQ(screen->round->history().size(), 1u);
    EXPECT_EQ(screen->round->history()[0], 7u);
}

TEST_F(GameScreenTest, KeysWithoutFocusReachNoRound) {
    startRound(42);
    // No click has given the field the focus, so neither the digits nor Enter may arrive anywhere,
    // and the round stays at zero tries.
    enterGuess("50");
    EXPECT_EQ(fieldText(), "");
    EXPECT_EQ(screen->hintLabel->text, "Guess a number");
    EXPECT_EQ(screen->round->tries(), 0);
}

// One round played to the end: the secret and the player's guesses.
struct RoundCase {
    const char* name;
    unsigned secret;
    std::vector<std::string> guesses;
    int playerTries;
};

// Eight tries on the secret 42: more than Binary Jack's seven.
const std::vector<std::string> slowGuesses{"0", "1", "2", "3", "4", "5", "6", "42"};

// Names the generated tests after the case.
void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case plays on a new screen with empty records, which lets the totals stand for the tries of
// one single round.
class RoundResultTest : public GameScreenTest, public testing::WithParamInterface<RoundCase> {};

TEST_P(RoundResultTest, EverybodyOnTheFewestTriesWins) {
    const RoundCase& c = GetParam();
    startRound(c.secret);
    focusField();
    for (const std::string& g : c.guesses) {
        enterGuess(g);
    }
    ASSERT_TRUE(screen->round->solved());
    // Confirms the number given in the case: WithARefusedGuess types four guesses but must count
    // three, because 60 is out of range at that point.
    ASSERT_EQ(player->totalTries(), static_cast<unsigned>(c.playerTries));

    const struct {
        const char* name;
        PlayerRecord* record;
        ContestantPanel* panel;
    } contestants[] = {
        {"player", player, screen->playerPanel},
        {"Random Joe", screen->joeStats, screen->joePanel},
        {"Binary Jack", screen->jackStats, screen->jackPanel},
        {"Risky Bob", screen->bobStats, screen->bobPanel},
    };
    // After one round each record's total is that contestant's tries.
    int fewest = c.playerTries;
    // The opponents' tries are read from their records and not predicted, since the random ones
    // depend on the library's rand(). The loop must finish before the next one, which needs the
    // final minimum to tell winners from losers.
    for (const auto& who : contestants) {
        // Exactly one game is required here; with a second one the totals would no longer equal a
        // single round's tries.
        ASSERT_EQ(who.record->games(), 1) << who.name;
        fewest = std::min(fewest, static_cast<int>(who.record->totalTries()));
    }
    for (const auto& who : contestants) {
        const int tries = static_cast<int>(who.record->totalTries());
        // Equality with the minimum means that a tie has several winners. On the secret 50 both
        // the player and Binary Jack need one try, and both records get a win.
        const bool won = tries == fewest;
        EXPECT_EQ(who.record->wins(), won ? 1 : 0) << who.name;
        EXPECT_EQ(who.record->losses(), won ? 0 : 1) << who.name;
        EXPECT_EQ(who.panel->shownPicture, won ? who.panel->happyPicture : who.panel->madPicture)
            << who.name;
        // The picture noted in the panel and the one its portrait widget really draws are separate
        // fields, so both must have changed.
        EXPECT_EQ(who.panel->portraitWidget->background, who.panel->shownPicture) << who.name;
        EXPECT_TRUE(won ? isCyan(who.panel->nameLabel->color)
                        : isWhite(who.panel->nameLabel->color))
            << who.name;
        char expected[64];
        // One try takes the singular: "got it in 1 try", but "got it in 3 tries".
        std::snprintf(expected, sizeof expected, "got it in %d %s", tries,
                      tries == 1 ? "try" : "tries");
        EXPECT_EQ(who.panel->resultLabel->text, expected) << who.name;
        // Wins and losses come first. After a single round the other three figures all equal its
        // tries, so a win in 3 reads "1-0-3-3-3.00".
        std::snprintf(expected, sizeof expected, "%d-%d-%d-%d-%d.00", won ? 1 : 0, won ? 0 : 1,
                      tries, tries, tries);
        EXPECT_EQ(who.panel->statsLabel->text, expected) << who.name;
    }

    // The scoreboard follows only the player, so it may show a loss while one or more opponents
    // have won.
    const bool playerWon = c.playerTries == fewest;
    Scoreboard* board = screen->scoreboard;
    EXPECT_EQ(board->winValue->text, playerWon ? "1" : "0");
    EXPECT_EQ(board->lostValue->text, playerWon ? "0" : "1");
    EXPECT_EQ(board->bestValue->text, std::to_string(c.playerTries));
    EXPECT_EQ(board->worstValue->text, std::to_string(c.playerTries));
    EXPECT_EQ(board->averageValue->text, std::to_string(c.playerTries) + ".00");
    // The round stays solved on the same secret.
    EXPECT_EQ(screen->round->secret(), c.secret);
}

// The cases cover a win that nobody can beat, a round with a refused guess, and a round that
// Binary Jack is certain to win against the player.
INSTANTIATE_TEST_SUITE_P(
    Rounds, RoundResultTest,
    testing::Values(RoundCase{"FirstTry", 50, {"50"}, 1},
                    RoundCase{"WithARefusedGuess", 42, {"50", "40", "60", "42"}, 3},
                    RoundCase{"SlowerThanBinaryJack", 42, slowGuesses, 8}),
    [](const testing::TestParamInfo<RoundCase>& info) { return std::string(info.param.name); });

TEST_F(GameScreenTest, OneTryAlwaysWinsAndBinaryJackTiesOnFifty) {
    startRound(50);
    focusField();
    // Nobody can need fewer than one try, so this wins whatever the random opponents do. Binary
    // Jack begins in the middle of [0, 100], which is 50, and must tie.
    enterGuess("50");
    EXPECT_EQ(player->wins(), 1);
    EXPECT_EQ(screen->jackStats->wins(), 1);
    EXPECT_EQ(screen->jackStats->totalTries(), 1u);
    EXPECT_EQ(screen->playerPanel->shownPicture, screen->playerPanel->happyPicture);
    EXPECT_EQ(screen->jackPanel->shownPicture, screen->jackPanel->happyPicture);
    // Risky Bob's first guess is a third point, never the middle.
    EXPECT_EQ(screen->bobStats->losses(), 1);
    EXPECT_EQ(screen->bobPanel->shownPicture, screen->bobPanel->madPicture);
}

TEST_F(GameScreenTest, SlowPlayerLosesAndTheScoreboardCountsIt) {
    startRound(42);
    focusField();
    // Each of the guesses 0 to 6 is the current minimum and raises it by one, so none is refused
    // and all of them count. The final 42 makes eight.
    for (const std::string& g : slowGuesses) {
        enterGuess(g);
    }
    EXPECT_EQ(player->losses(), 1);
    EXPECT_EQ(screen->scoreboard->lostValue->text, "1");
    EXPECT_EQ(screen->playerPanel->shownPicture, screen->playerPanel->madPicture);
    EXPECT_TRUE(isWhite(screen->playerPanel->nameLabel->color));
    // Binary Jack: 50, 24, 37, 43, 40, 41, 42.
    EXPECT_EQ(screen->jackStats->totalTries(), 7u);
}

TEST_F(GameScreenTest, ResetStartsARoundThatCountsForNobody) {
    startRound(42);
    focusField();
    enterGuess("42");
    // The texts are kept after the solved round, so that Reset can be shown to leave the
    // statistics as they were.
    const std::string playerStats = screen->playerPanel->statsLabel->text;
    const std::string joeStats = screen->joePanel->statsLabel->text;
    const std::string wins = screen->scoreboard->winValue->text;

    // Clicking Reset takes the focus from the field, as any Button press does.
    std::srand(seedFor(7));
    unsigned long before = framesPainted();
    // The middle of Reset, whose box starts at (520, 450) and measures 100 by 40.
    clickAt(570, 470);
    EXPECT_GT(framesPainted(), before);
    EXPECT_FALSE(redrawPending());
    EXPECT_EQ(screen->round->secret(), 7u);
    EXPECT_FALSE(screen->round->solved());
    EXPECT_EQ(screen->round->tries(), 0);
    EXPECT_EQ(screen->hintLabel->text, "Guess a number");
    EXPECT_EQ(screen->boundsLabel->text, "[0, 100]");
    EXPECT_EQ(fieldText(), "");
    for (ContestantPanel* panel :
         {screen->playerPanel, screen->joePanel, screen->jackPanel, screen->bobPanel}) {
        EXPECT_EQ(panel->shownPicture, panel->normalPicture);
        EXPECT_EQ(panel->resultLabel->text, " ");
        EXPECT_TRUE(isWhite(panel->nameLabel->color));
    }
    EXPECT_EQ(screen->playerPanel->statsLabel->text, playerStats);
    EXPECT_EQ(screen->joePanel->statsLabel->text, joeStats);
    EXPECT_EQ(screen->scoreboard->winValue->text, wins);
    // Still the one game solved before the click: the round begun by Reset has not been played and
    // must not be recorded.
    EXPECT_EQ(player->games(), 1);
}

TEST_F(GameScreenTest, ShowingOrHidingAbandonsTheRound) {
    // The screen is visible at the start, so the first pass hides it and the second shows it
    // again. Both directions must drop the round.
    for (bool visible : {false, true}) {
        startRound(42);
        focusField();
        enterGuess("50");
        // Changing the visibility draws a secret too, so 7 must be prepared beforehand; seeing 7
        // afterwards proves that a new round was started.
        std::srand(seedFor(7));
        screen->setVisible(visible);
        EXPECT_EQ(screen->visible, visible);
        // The call comes straight from the test and not through an input callback, so the request
        // is only noted and nothing has painted it yet.
        EXPECT_TRUE(redrawPending());
        // A new round drew a new secret.
        EXPECT_EQ(screen->round->secret(), 7u);
        EXPECT_EQ(screen->round->tries(), 0);
        EXPECT_EQ(screen->hintLabel->text, "Guess a number");
        EXPECT_EQ(screen->boundsLabel->text, "[0, 100]");
        EXPECT_EQ(player->games(), 0);
        // Serves the request, so that the next pass does not find it still pending and take it for
        // its own.
        redrawIfNeeded();
    }
}

TEST_F(GameScreenTest, RefreshFollowsTheAvatarAndReloadsOnlyOnAChange) {
    // The screen starts on avatar 0, so the table opens with another one, and each row differs
    // from the row before it. That way every showing has a change to react to.
    const struct {
        int avatar;
        const char* name;
        const char* normal;
        const char* happy;
        const char* mad;
    } avatars[] = {
        {2, "Gothic Girl", "gothic.png", "gothicHappy.png", "gothicMad.png"},
        {1, "Freckle Lad", "freckle.png", "freckleHappy.png", "freckleMad.png"},
        {3, "Ribbon Lass", "ribbon.png", "ribbonHappy.png", "ribbonMad.png"},
        {0, "Vampire Boy", "vampire.png", "vampireHappy.png", "vampireMad.png"},
        // Anything unknown shows the first avatar.
        {7, "Vampire Boy", "vampire.png", "vampireHappy.png", "vampireMad.png"},
    };
    ContestantPanel* panel = screen->playerPanel;
    for (const auto& a : avatars) {
        // The record is shared with the screen, so the new number is there to be read at the next
        // refresh.
        player->avatar = a.avatar;
        screen->setVisible(true);
        // The number is kept as given, even when unknown: for 7 shownAvatar is 7, although the
        // pictures are those of avatar 0.
        EXPECT_EQ(screen->shownAvatar, a.avatar);
        EXPECT_EQ(panel->nameLabel->text, a.name);
        EXPECT_EQ(panel->normalPicture->fileName, a.normal);
        EXPECT_EQ(panel->happyPicture->fileName, a.happy);
        EXPECT_EQ(panel->madPicture->fileName, a.mad);
        EXPECT_EQ(panel->portraitWidget->background, panel->normalPicture);

        const Picture* normal = panel->normalPicture;
        const Picture* happy = panel->happyPicture;
        const Picture* mad = panel->madPicture;
        // Hiding refreshes the player as well, this time with the same avatar, so the three
        // pointers must still be the ones just noted.
        screen->setVisible(false);
        EXPECT_EQ(panel->normalPicture, normal) << a.name << " reloaded";
        EXPECT_EQ(panel->happyPicture, happy) << a.name << " reloaded";
        EXPECT_EQ(panel->madPicture, mad) << a.name << " reloaded";
    }
}

TEST_F(GameScreenTest, ScoreboardFollowsTheRecordOnEveryRefresh) {
    // The win goes directly into the record without a round, so only the explicit refresh can
    // bring it to the scoreboard. One win in five tries averages 5.00.
    player->recordWin(5);
    screen->refreshPlayer();
    EXPECT_EQ(screen->scoreboard->winValue->text, "1");
    EXPECT_EQ(screen->scoreboard->averageValue->text, "5.00");
}

TEST_F(GameScreenTest, PaintsTheWinnersHappyPortraitInItsPanel) {
    startRound(50);
    focusField();
    enterGuess("50");
    ContestantPanel* panel = screen->playerPanel;
    ASSERT_EQ(panel->shownPicture, panel->happyPicture);

    renderRoot();
    // Copied before the reference pictures are drawn, since each renderWith below replaces the
    // frame; the pixel counts are taken early for the same reason.
    const std::vector<unsigned char> onScreen = readBlock(10, 462, 128, 128);
    // The hint line and the scoreboard's Win caption are drawn in white.
    const int hintInk = countPixelsNot(400, 510, 600, 550, Rgb{0, 0, 0});
    const int winInk = countPixelsNot(400, 360, 533, 400, Rgb{0, 0, 0});
    // Nothing between the panels and the right-hand column.
    const int gapInk = countPixelsNot(312, 60, 398, 590, Rgb{0, 0, 0});
    renderWith([&] { panel->happyPicture->draw(10, 462, 128, 128); });
    const bool happyShown = onScreen == readBlock(10, 462, 128, 128);
    // The normal portrait is compared as well and must not match. Otherwise two identical pictures
    // would let the test pass without showing which one was painted.
    renderWith([&] { panel->normalPicture->draw(10, 462, 128, 128); });
    const bool normalShown = onScreen == readBlock(10, 462, 128, 128);

    EXPECT_GT(hintInk, 20);
    EXPECT_GT(winInk, 20);
    EXPECT_EQ(gapInk, 0);
    EXPECT_TRUE(happyShown);
    EXPECT_FALSE(normalShown);
    if (HasFailure()) {
        // The frame now holds only the last reference picture, so the root is painted again to
        // make the saved image show the game screen.
        renderRoot();
        ADD_FAILURE() << "frame saved as " << saveFrame("game_screen_after_win");
    }
}

}  // namespace
