/*
 * Lays out a contestant's portrait and three text lines and changes them as rounds end and begin.
 * showResult picks the happy or mad portrait and fills in the texts; resetPanel undoes that look
 * before the next round. The three portrait methods set shownPicture and the widget's background
 * together, and the destructor relies on that match to decide which pictures to free.
 */
#include "screens/ContestantPanel.h"

#include <cstdio>

#include "gui/Redraw.h"
#include "screens/AverageText.h"

namespace {
const Color white{1, 1, 1, 1};
const Color cyan{0, 1, 1, 1};

Label* whiteLabel(float x, float y, float width, float height, const char* text) {
    return new Label(x, y, width, height, text, white.red, white.green, white.blue, white.alpha);
}
}  // namespace

ContestantPanel::ContestantPanel(float x, float y, float width, float height,
                                 const PortraitSet* pictures, float pictureWidth,
                                 float pictureHeight, const char* name, PlayerRecord* record)
    : Widget(x, y, width, height, nullptr), shownPicture(pictures->normal),
      normalPicture(pictures->normal), madPicture(pictures->mad), happyPicture(pictures->happy),
      record(record) {
    // With a 300 x 128 panel and a 128-wide picture, the text starts at 138 and the result line is
    // 162 wide. From the bottom, the result takes 10 to 50, the statistics 50 to 70 and the name
    // 78 to 118.
    const float textX = pictureWidth + 10;
    nameLabel = whiteLabel(textX, height - 50, 150, 40, name);
    resultLabel = whiteLabel(textX, 10, width - pictureWidth - 10, 40, " ");
    // What an empty record's average prints as, whatever the platform's NaN.
    statsLabel = whiteLabel(textX, 50, 100, 20, "0-0-0-0-nan");
    portraitWidget = new Widget(0, 0, pictureWidth, pictureHeight, normalPicture);
    addChild(portraitWidget);
    addChild(nameLabel);
    addChild(resultLabel);
    addChild(statsLabel);
}

ContestantPanel::~ContestantPanel() {
    // The picture on show goes with portraitWidget when the children are
    // destroyed.
    for (Picture* picture : {normalPicture, happyPicture, madPicture}) {
        // After a won round, for example, happyPicture is skipped here and the other two are
        // deleted.
        if (picture != nullptr && picture != shownPicture) {
            delete picture;
        }
    }
    delete record;
}

void ContestantPanel::setPictures(const PortraitSet* pictures) {
    // All three go, the one on show included: portraitWidget gets the new
    // normal picture before anything could draw the deleted one.
    delete normalPicture;
    delete madPicture;
    delete happyPicture;
    normalPicture = pictures->normal;
    happyPicture = pictures->happy;
    madPicture = pictures->mad;
    showNormalPortrait();
}

void ContestantPanel::setName(const char* name) {
    nameLabel->text = name;
}

void ContestantPanel::showTries(int tries) {
    if (tries == 0) {
        resultLabel->text = " ";
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "got it in %d %s", tries, tries == 1 ? "try" : "tries");
    resultLabel->text = text;
}

void ContestantPanel::showNormalPortrait() {
    shownPicture = normalPicture;
    portraitWidget->setBackground(shownPicture);
    requestRedraw();
}

void ContestantPanel::showHappyPortrait() {
    shownPicture = happyPicture;
    portraitWidget->setBackground(shownPicture);
    requestRedraw();
}

void ContestantPanel::showMadPortrait() {
    shownPicture = madPicture;
    portraitWidget->setBackground(shownPicture);
    requestRedraw();
}

void ContestantPanel::showResult(int tries, int bestTries) {
    // Without a record the statistics line keeps its text; the rest of the result still shows.
    if (record != nullptr) {
        char text[128];
        // best() and worst() never exceed a round's tries, far below INT_MAX.
        std::snprintf(text, sizeof text, "%d-%d-%d-%d-%s", record->wins(), record->losses(),
                      static_cast<int>(record->best()), static_cast<int>(record->worst()),
                      averageText(*record).c_str());
        statsLabel->text = text;
    }
    showTries(tries);
    if (tries == bestTries) {
        // Within this class only resetPanel turns the name white again, so it must run between
        // rounds or a loser would keep the cyan of an earlier win.
        nameLabel->color = cyan;
        showHappyPortrait();
    } else {
        showMadPortrait();
    }
}

void ContestantPanel::resetPanel() {
    showNormalPortrait();
    showTries(0);
    nameLabel->color = white;
}
