/*
 * Runs the guessing game: it takes the player's guesses, then lets three automatic opponents solve
 * the same secret and scores everyone. guessEntered passes a guess to the current GuessRound and
 * shows the hint; a hit leads to showResults, which replays the round for each opponent, updates
 * the four records and then refreshes the panels and the scoreboard. Player and opponents share
 * one GuessRound, so the player's values must be read before a replay resets it. newRound replaces
 * that round on construction, on Reset and on each call of setVisible.
 */
#include "screens/GameScreen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/BisectOpponent.h"
#include "game/Deception.h"
#include "game/RandomOpponent.h"
#include "game/RiskyOpponent.h"
#include "graphics/Picture.h"
#include "gui/Button.h"
#include "gui/Redraw.h"
#include "screens/ScreenFlow.h"

namespace {
const float panelX = 10;
const float panelWidth = 300;
const float panelHeight = 128;
const float portraitSize = 128;

struct Avatar {
    const char* normal;
    const char* happy;
    const char* mad;
    const char* name;
};

// By the avatar index of the player's record.
const Avatar avatars[] = {
    {"vampire.png", "vampireHappy.png", "vampireMad.png", "Vampire Boy"},
    {"freckle.png", "freckleHappy.png", "freckleMad.png", "Freckle Lad"},
    {"gothic.png", "gothicHappy.png", "gothicMad.png", "Gothic Girl"},
    {"ribbon.png", "ribbonHappy.png", "ribbonMad.png", "Ribbon Lass"},
};

const Avatar& avatarFor(int index) {
    // Anything unknown shows the first one.
    if (index < 0 || index > 3) {
        return avatars[0];
    }
    return avatars[index];
}

// Loads normal, happy and mad in that order; the braced list fixes the order.
PortraitSet loadPortraits(const char* normal, const char* happy, const char* mad) {
    return PortraitSet{new Picture(normal), new Picture(happy), new Picture(mad)};
}

// The panel copies the three pointers during construction, so the set itself may be a temporary.
ContestantPanel* makePanel(float y, const PortraitSet& pictures, const char* name,
                           PlayerRecord* record) {
    return new ContestantPanel(panelX, y, panelWidth, panelHeight, &pictures, portraitSize,
                               portraitSize, name, record);
}

// Replays the round's secret from the start with one opponent's rule.
template <class Rule> int replay(GuessRound* round) {
    round->reset();
    Rule opponent(round);
    return opponent.play();
}

// Uses the same test as ContestantPanel::showResult, so the record and the portrait agree. With
// tries of 5, 7, 5 and 9 the fewest is 5: the first and third contestants get a win, the others a
// loss.
void count(PlayerRecord* record, int tries, int fewest) {
    if (tries == fewest) {
        record->recordWin(static_cast<unsigned>(tries));
    } else {
        record->recordLoss(static_cast<unsigned>(tries));
    }
}
}  // namespace

GameScreen::GameScreen(float x, float y, float width, float height, PlayerRecord* player)
    : Widget(x, y, width, height, nullptr), playerStats(player), shownAvatar(0), round(nullptr) {
    // These pictures match the starting shownAvatar of 0; refreshPlayer below swaps them only if
    // the record holds another avatar. The panels sit 134 apart, 128 for the panel and 6 for the
    // gap.
    const Avatar& vampire = avatars[0];
    playerPanel = makePanel(462, loadPortraits(vampire.normal, vampire.happy, vampire.mad),
                            vampire.name, playerStats);
    PortraitSet joePictures = loadPortraits("random.png", "randomHappy.png", "randomMad.png");
    joeStats = new PlayerRecord;
    joePanel = makePanel(328, joePictures, "Random Joe", joeStats);
    PortraitSet jackPictures = loadPortraits("binary.png", "binaryHappy.png", "binaryMad.png");
    jackStats = new PlayerRecord;
    jackPanel = makePanel(194, jackPictures, "Binary Jack", jackStats);
    PortraitSet bobPictures = loadPortraits("risky.png", "riskyHappy.png", "riskyMad.png");
    bobStats = new PlayerRecord;
    bobPanel = makePanel(60, bobPictures, "Risky Bob", bobStats);

    guessField = new TextField(400, 450, 100, 40, "");
    guessField->numericOnly = true;
    guessField->maxLength = 3;
    hintLabel = new Label(400, 510, 200, 40, "Guess a number", 1, 1, 1, 1);
    boundsLabel = new Label(400, 560, 200, 40, "[0, 100]", 1, 1, 1, 1);
    Button* reset = new Button(520, 450, 100, 40, "Reset");
    const double w = width;
    Button* back =
        new Button(static_cast<float>(0.375 * w), 20, static_cast<float>(0.25 * w), 30, "Back");
    scoreboard = new Scoreboard(400, 200, 200, 200);

    addChild(playerPanel);
    addChild(joePanel);
    addChild(jackPanel);
    addChild(bobPanel);
    addChild(guessField);
    addChild(hintLabel);
    addChild(boundsLabel);
    addChild(reset);
    addChild(back);
    addChild(scoreboard);

    back->onLeftClicked = gameBackClicked;
    reset->onLeftClicked = resetClicked;
    // The callbacks are static, so the screen has to travel as their data pointer; gameBackClicked
    // ignores its argument and needs none.
    reset->clickData = this;
    guessField->onEnter = guessEntered;
    guessField->enterData = this;

    refreshPlayer();
    newRound();
}

GameScreen::~GameScreen() {
    // Only the round is freed here: the records go with their panels, which are children.
    delete round;
}

void GameScreen::setVisible(bool visible) {
    refreshPlayer();
    newRound();
    Widget::setVisible(visible);
}

void GameScreen::refreshPlayer() {
    // Done before the early return, so the scores are refreshed even when the avatar is the same.
    scoreboard->updateFrom(*playerStats);
    if (playerStats->avatar == shownAvatar) {
        return;
    }
    // Keeps the index as stored, even an unknown one: 7 shows the first avatar and is not loaded
    // again on the next call.
    shownAvatar = playerStats->avatar;
    const Avatar& avatar = avatarFor(shownAvatar);
    playerPanel->setName(avatar.name);
    PortraitSet pictures = loadPortraits(avatar.normal, avatar.happy, avatar.mad);
    playerPanel->setPictures(&pictures);
}

void GameScreen::newRound() {
    guessField->label.text = "";
    hintLabel->text = "Guess a number";
    // These limits are fixed text, so they must match the GuessRound built below.
    boundsLabel->text = "[0, 100]";
    delete round;
    round = new GuessRound(0, 100);
    playerPanel->resetPanel();
    joePanel->resetPanel();
    jackPanel->resetPanel();
    bobPanel->resetPanel();
    requestRedraw();
}

void GameScreen::showResults() {
    // Read before the first replay, because replay resets the round and its tries become the
    // opponent's.
    const int playerTries = round->tries();
    const int joeTries = replay<RandomOpponent>(round);
    const int jackTries = replay<BisectOpponent>(round);
    const int bobTries = replay<RiskyOpponent>(round);
    // Everybody on the fewest tries wins, so every round has a winner.
    const int fewest = std::min({playerTries, joeTries, jackTries, bobTries});

    // Counting comes before showResult and updateFrom, which print from the records and would
    // otherwise miss this round.
    count(playerStats, playerTries, fewest);
    count(joeStats, joeTries, fewest);
    count(jackStats, jackTries, fewest);
    count(bobStats, bobTries, fewest);

    playerPanel->showResult(playerTries, fewest);
    joePanel->showResult(joeTries, fewest);
    jackPanel->showResult(jackTries, fewest);
    bobPanel->showResult(bobTries, fewest);
    scoreboard->updateFrom(*playerStats);
}

void GameScreen::guessEntered(void* data) {
    GameScreen* screen = static_cast<GameScreen*>(data);
    GuessRound* round = screen->round;
    if (round->solved()) {
        // The digits stay in the field and the range line stays as it was.
        screen->hintLabel->text = "The game's already solved!";
        requestRedraw();
        return;
    }
    // One to three digits, leading zeros allowed.
    const int value = std::atoi(screen->guessField->label.getText().c_str());
    screen->guessField->label.text = "";
    try {
        // 0 means the guess was too high, 1 too low and 2 a hit: with a secret of 40, a guess of
        // 60 gives 0 and "Guess lower".
        switch (round->guess(static_cast<unsigned>(value))) {
        case 0: screen->hintLabel->text = "Guess lower"; break;
        case 1: screen->hintLabel->text = "Guess higher"; break;
        case 2:
            // Asked before the replay, while the tries are still the player's.
            screen->hintLabel->text = round->verdict();
            screen->showResults();
            break;
        }
    } catch (const Deception& refusal) {
        // A refused guess shows its reason and carries on to the range line below, which then
        // prints the same limits.
        screen->hintLabel->text = refusal.message;
    }
    char bounds[32];
    // The range lies within 0 to 100.
    std::snprintf(bounds, sizeof bounds, "[%d, %d]", static_cast<int>(round->currentMin()),
                  static_cast<int>(round->currentMax()));
    screen->boundsLabel->text = bounds;
    requestRedraw();
}

void GameScreen::resetClicked(void* data) {
    static_cast<GameScreen*>(data)->newRound();
}
