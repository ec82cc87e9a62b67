#pragma once

#include "game/PlayerRecord.h"
#include "graphics/Picture.h"
#include "gui/Label.h"
#include "gui/Widget.h"
#include "screens/PortraitSet.h"

// One contestant on the game screen: a portrait that looks normal, happy or
// mad, and to its right the name, the result line and the statistics line.
//
//   look     after                            portrait  name colour
//   normal   construction, setPictures        normal    unchanged
//   normal   resetPanel                       normal    white (result blank)
//   won      showResult with the fewest tries happy     cyan
//   lost     showResult with more             mad       unchanged
//
// Ownership: the picture on show is portraitWidget's background and is freed
// by portraitWidget; the panel frees the other two, and its record.
class ContestantPanel : public Widget {
public:
    // Takes ownership of the three pictures and of record (which may be null).
    ContestantPanel(float x, float y, float width, float height, const PortraitSet* pictures,
                    float pictureWidth, float pictureHeight, const char* name,
                    PlayerRecord* record);
    ~ContestantPanel() override;

    // Frees all three pictures held, the one on show included, takes the new
    // set and shows its normal picture.
    void setPictures(const PortraitSet* pictures);
    // These two request no redraw.
    void setName(const char* name);
    // " " for 0, otherwise "got it in N try" or "got it in N tries".
    void showTries(int tries);

    void showNormalPortrait();
    void showHappyPortrait();
    void showMadPortrait();

    // One solved round: the statistics from the record (already counting this
    // round), the tries, and the won look when tries equals bestTries, the
    // lost look otherwise.
    void showResult(int tries, int bestTries);
    // Normal portrait, blank result, white name; the statistics stay.
    void resetPanel();

    Picture* shownPicture;  // one of the next three
    Picture* normalPicture;
    Picture* madPicture;
    Picture* happyPicture;
    Widget* portraitWidget;  // child whose background is shownPicture
    Label* nameLabel;
    Label* resultLabel;
    Label* statsLabel;
    PlayerRecord* record;
};
