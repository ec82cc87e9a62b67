// The four screens as start-up builds them: what is shown first, the moves
// between screens driven by clicks through the root, and one look at each.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/Frame.h"
#include "app/Input.h"
#include "app/Program.h"
#include "game/PlayerRecord.h"
#include "gui/Button.h"
#include "gui/Focus.h"
#include "gui/Label.h"
#include "gui/TextField.h"
#include "gui/Widget.h"
#include "screens/AvatarScreen.h"
#include "screens/CreditsScreen.h"
#include "screens/GameScreen.h"
#include "screens/MainMenu.h"
#include "screens/ScreenFlow.h"
#include "support/BuiltScreens.h"
#include "support/PixelProbe.h"

namespace {

// These tests drive the four screens with the program's own input calls and then read the results
// from the screen globals and the widgets' fields. The layout tests compare the built tree with
// tables of boxes, texts and callbacks, while the navigation tests follow lists of clicks and
// check the visible screen after each one. The painting tests render the root and copy every block
// they need before drawing a reference picture, because that drawing replaces the frame. The death
// tests leave the program in a child process and judge it by its exit status and standard error.
enum class Screen { Main, Credits, Avatar, Game };

// The enumerator's value is the index into the table, so the names must stay in the order of
// Screen: Avatar is 2 and gives "avatar screen".
const char* nameOf(Screen s) {
    const char* names[] = {"main menu", "credits", "avatar screen", "game screen"};
    return names[static_cast<int>(s)];
}

// The globals are read on each call and not kept, so the result is whichever screen object they
// point to at that moment.
Widget* widgetOf(Screen s) {
    switch (s) {
    case Screen::Main: return mainMenu;
    case Screen::Credits: return creditsScreen;
    case Screen::Avatar: return avatarScreen;
    case Screen::Game: return gameScreen;
    }
    // Each enumerator returns above, so only a value cast from outside the enum gets here.
    return nullptr;
}

// Root coordinates with y growing upwards: Play, the top button of the menu, has the largest y of
// the three.
struct Point {
    float x;
    float y;
};

// Centres of the controls that move between screens.
const Point playButton{400, 350};
// The button's box starts at (200, 198) and measures 400 by 100, so its centre is (200 + 200, 198
// + 50) = (400, 248).
const Point creditsButton{400, 248};
const Point exitButton{400, 146};
const Point backButton{400, 35};  // at the same place on three screens
// The avatar points are the centres of the portraits. Vampire Boy's picture starts at (10, 232)
// and is 128 square, which gives (10 + 64, 232 + 64) = (74, 296); the others follow at steps of
// 200.
const Point vampireBoy{74, 296};
const Point freckleLad{274, 296};
const Point gothicGirl{474, 296};
const Point ribbonLass{674, 296};
// Vampire Boy's button ends at x = 10 + 128 = 138 and Freckle Lad's begins at 210, so x = 150 lies
// on neither.
const Point avatarGap{150, 296};
const Point guessField{450, 470};

// Moves the pointer there, then presses and releases the left button.
void clickAt(Point p) {
    // The motion goes first so that hover state, such as an AvatarButton's happy picture, is
    // settled before the press arrives.
    routeMotion(p.x, p.y);
    routeButton(GLUT_LEFT_BUTTON, GLUT_DOWN, p.x, p.y);
    routeButton(GLUT_LEFT_BUTTON, GLUT_UP, p.x, p.y);
}

// Each character is one key press through the keyboard callback, so it takes the route of a real
// key: Escape handling first, then whatever holds the focus. Enter is written as "\r", code 13.
void typeKeys(const std::string& keys) {
    for (char key : keys) {
        keyboardCallback(static_cast<unsigned char>(key), 0, 0);
    }
}

// Pixels in [x0, x1) x [y0, y1) within tolerance of colour.
int countNear(int x0, int y0, int x1, int y1, Rgb colour, int tolerance) {
    // readBlock takes a width and a height, not the far corner. The title's area (80, 450) to
    // (720, 600) therefore becomes a block of 640 by 150 pixels.
    const std::vector<unsigned char> block = readBlock(x0, y0, x1 - x0, y1 - y0);
    int count = 0;
    // The block holds three bytes per pixel, red, green and blue, so i always stands on a red
    // byte.
    for (size_t i = 0; i < block.size(); i += 3) {
        // The bytes are widened to int before the subtraction, so a darker pixel gives a negative
        // difference that abs can fold. With colour 102 and tolerance 12 a channel passes from 90
        // to 114, and all three channels must pass.
        if (std::abs(block[i] - colour.r) <= tolerance &&
            std::abs(block[i + 1] - colour.g) <= tolerance &&
            std::abs(block[i + 2] - colour.b) <= tolerance) {
            ++count;
        }
    }
    return count;
}

// True when painting the picture alone over the box gives exactly what the
// last renderRoot left there.
bool showsPicture(const std::vector<unsigned char>& onScreen, Picture* picture, int x, int y,
                  int size) {
    // This replaces the frame that renderRoot left. A test must therefore finish all its own
    // readBlock and pixel counts before its first call of this function.
    renderWith([&] { picture->draw(x, y, size, size); });
    // The vectors must agree in length and in every byte; there is no tolerance here, unlike in
    // countNear.
    return onScreen == readBlock(x, y, size, size);
}

// The four checks are EXPECTs, so one call reports every side that is off, and what tells which
// node of a table was meant.
void expectBox(const Component* node, float x, float y, float width, float height,
               const std::string& what) {
    EXPECT_FLOAT_EQ(node->x, x) << what;
    EXPECT_FLOAT_EQ(node->y, y) << what;
    EXPECT_FLOAT_EQ(node->width, width) << what;
    EXPECT_FLOAT_EQ(node->height, height) << what;
}

// Adds two ways of asking what is shown. They are used together because neither is enough alone:
// one names a screen, the other proves that it is the only one.
class ScreenFlowTest : public BuiltScreensTest {
protected:
    static Screen visibleScreen() {
        // The first visible screen in enum order wins. With two visible the later one goes
        // unnoticed, and with none the answer is Main, so a caller that cares also checks that
        // visibleCount() is 1.
        for (Screen s : {Screen::Main, Screen::Credits, Screen::Avatar, Screen::Game}) {
            if (widgetOf(s)->visible) {
                return s;
            }
        }
        return Screen::Main;
    }

    static int visibleCount() {
        int count = 0;
        // Counts over the root's children and not over the four globals, so any other visible
        // child would raise the number too.
        for (Component* screen : existingRoot()->children) {
            count += screen->visible ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ScreenFlowTest, StartUpShowsOnlyTheMainMenuWithARepaintPending) {
    Widget* root = existingRoot();
    ASSERT_NE(root, nullptr);
    expectBox(root, 0, 0, 800, 600, "root");
    // An ASSERT, because the next lines index children 0 to 3 and would read past the end of a
    // shorter list.
    ASSERT_EQ(root->children.size(), 4u);
    EXPECT_EQ(root->children[0], mainMenu);
    EXPECT_EQ(root->children[1], creditsScreen);
    EXPECT_EQ(root->children[2], avatarScreen);
    EXPECT_EQ(root->children[3], gameScreen);
    for (Component* screen : root->children) {
        expectBox(screen, 0, 0, 800, 600, "screen");
    }
    EXPECT_TRUE(mainMenu->visible);
    EXPECT_FALSE(creditsScreen->visible);
    EXPECT_FALSE(avatarScreen->visible);
    EXPECT_FALSE(gameScreen->visible);
    // These are pointer comparisons: the screen and its player panel must share the program's one
    // record, since a copy would let the displayed figures drift from the recorded ones.
    EXPECT_EQ(gameScreen->playerStats, playerRecord());
    EXPECT_EQ(gameScreen->playerPanel->record, playerRecord());

    EXPECT_TRUE(redrawPending());
    // GLUT's own first paint leaves the request, so the first input event
    // of any kind paints once more.
    display();
    EXPECT_TRUE(redrawPending());
    unsigned long before = framesPainted();
    // The point (1, 1) lies outside the title and all three buttons, so no hover change can ask
    // for this frame. The one paint counted comes from the request that was already pending.
    routeMotion(1, 1);
    EXPECT_EQ(framesPainted(), before + 1);
    EXPECT_FALSE(redrawPending());
}

TEST_F(ScreenFlowTest, MainMenuLayout) {
    // The casts below depend on the order of the children, with the title first and the buttons
    // after it, so the count is settled before any of them is touched.
    ASSERT_EQ(mainMenu->children.size(), 4u);
    Label* title = static_cast<Label*>(mainMenu->children[0]);
    expectBox(title, 80, 450, 640, 150, "title");
    EXPECT_EQ(title->text, "Tellwick");
    EXPECT_FLOAT_EQ(title->color.red, 0.4f);
    EXPECT_FLOAT_EQ(title->color.green, 0.4f);
    EXPECT_FLOAT_EQ(title->color.blue, 1);
    const struct {
        const char* text;
        float y;
        Callback callback;
    } buttons[] = {
        {"Play", 300, playClicked}, {"Credits", 198, creditsClicked}, {"Exit", 96, exitClicked}};
    // Child 0 is the title, which shifts the buttons by one: Exit is entry 2 of the table and
    // child 3 of the menu. The boxes are 100 high and 102 apart, leaving a gap of 2 between
    // neighbours.
    for (int i = 0; i < 3; ++i) {
        Button* button = static_cast<Button*>(mainMenu->children[i + 1]);
        EXPECT_EQ(button->label.text, buttons[i].text);
        expectBox(button, 200, buttons[i].y, 400, 100, buttons[i].text);
        // The callback is compared as a function pointer, so the wiring is checked without running
        // it; calling exitClicked here would end the test program.
        EXPECT_EQ(button->onLeftClicked, buttons[i].callback) << buttons[i].text;
        EXPECT_EQ(button->clickData, nullptr);
    }
}

TEST_F(ScreenFlowTest, CreditsLayout) {
    // Back and the four text lines make up the five children. The portrait is not among them and
    // is therefore checked through its own field at the end.
    ASSERT_EQ(creditsScreen->children.size(), 5u);
    Button* back = static_cast<Button*>(creditsScreen->children[0]);
    expectBox(back, 300, 20, 200, 30, "Back");
    EXPECT_EQ(back->label.text, "Back");
    EXPECT_EQ(back->onLeftClicked, creditsBackClicked);
    const struct {
        const char* text;
        float y;
        float height;
        Color color;
    } lines[] = {
        {"Varnoth", 265, 30, {0.3f, 0.3f, 1, 1}},
        {"Game Design", 230, 20, {0.3f, 0.8f, 0.3f, 1}},
        {"Art", 205, 20, {0.3f, 0.8f, 0.3f, 1}},
        {"Programming", 180, 20, {0.3f, 0.8f, 0.3f, 1}},
    };
    // Back is child 0, so line i of the table is child i + 1.
    for (int i = 0; i < 4; ++i) {
        Label* line = static_cast<Label*>(creditsScreen->children[i + 1]);
        EXPECT_EQ(line->text, lines[i].text);
        expectBox(line, 200, lines[i].y, 400, lines[i].height, lines[i].text);
        EXPECT_FLOAT_EQ(line->color.red, lines[i].color.red) << lines[i].text;
        EXPECT_FLOAT_EQ(line->color.green, lines[i].color.green) << lines[i].text;
        EXPECT_FLOAT_EQ(line->color.blue, lines[i].color.blue) << lines[i].text;
    }
    EXPECT_EQ(creditsScreen->portrait->fileName, "varnoth.png");
}

TEST_F(ScreenFlowTest, AvatarScreenLayout) {
    // The four avatar buttons come first, then Back as child 4 and the heading as child 5; the
    // casts further down rely on this.
    ASSERT_EQ(avatarScreen->children.size(), 6u);
    const struct {
        AvatarButton* button;
        float x;
        const char* normal;
        const char* hover;
        Callback callback;
    } avatars[] = {
        {avatarScreen->vampireBoyButton, 10, "vampire.png", "vampireHappy.png", vampireBoyClicked},
        {avatarScreen->freckleLadButton, 210, "freckle.png", "freckleHappy.png", freckleLadClicked},
        {avatarScreen->gothicGirlButton, 410, "gothic.png", "gothicHappy.png", gothicGirlClicked},
        {avatarScreen->ribbonLassButton, 610, "ribbon.png", "ribbonHappy.png", ribbonLassClicked},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(avatarScreen->children[i], avatars[i].button);
        expectBox(avatars[i].button, avatars[i].x, 200, 128, 160, avatars[i].normal);
        // The portrait fills the upper part of its button: the button spans y 200 to 360, the
        // picture 232 to 360, which leaves a strip 32 high below it.
        expectBox(avatars[i].button->pictureWidget, avatars[i].x, 232, 128, 128, avatars[i].normal);
        EXPECT_EQ(avatars[i].button->normalPicture->fileName, avatars[i].normal);
        EXPECT_EQ(avatars[i].button->hoverPicture->fileName, avatars[i].hover);
        EXPECT_EQ(avatars[i].button->onLeftClicked, avatars[i].callback);
    }
    Button* back = static_cast<Button*>(avatarScreen->children[4]);
    expectBox(back, 300, 20, 200, 30, "Back");
    EXPECT_EQ(back->onLeftClicked, avatarBackClicked);
    Label* heading = static_cast<Label*>(avatarScreen->children[5]);
    expectBox(heading, 100, 400, 600, 100, "heading");
    EXPECT_EQ(heading->text, "Choose your Avatar");
}

// One walk through the flow: each click and the screen it must lead to.
struct Step {
    Point at;
    Screen shown;
};

// A walk starts at the freshly built main menu, and each step starts on the screen where the one
// before it ended, so the order of the steps is part of the case.
struct Walk {
    const char* name;
    std::vector<Step> steps;
    int avatar;  // the player's avatar at the end
};

// Names the generated tests after the walk.
void PrintTo(const Walk& walk, std::ostream* os) {
    *os << walk.name;
}

// Every walk runs in its own fixture, so neither the visible screen nor the chosen avatar carries
// over from one walk to the next.
class NavigationTest : public ScreenFlowTest, public testing::WithParamInterface<Walk> {};

TEST_P(NavigationTest, EachClickShowsOneScreenPaintedBeforeTheHandlerReturns) {
    for (const Step& step : GetParam().steps) {
        const Screen from = visibleScreen();
        routeMotion(step.at.x, step.at.y);
        routeButton(GLUT_LEFT_BUTTON, GLUT_DOWN, step.at.x, step.at.y);
        // Counted after the motion and the press, either of which may paint for its own reasons,
        // so that the growth checked below belongs to the release alone.
        const unsigned long before = framesPainted();
        routeButton(GLUT_LEFT_BUTTON, GLUT_UP, step.at.x, step.at.y);
        const std::string where = std::string(nameOf(from)) + " -> " + nameOf(step.shown);
        EXPECT_EQ(visibleCount(), 1) << where;
        EXPECT_EQ(visibleScreen(), step.shown) << where;
        // A click that leads nowhere, such as the one in the gap between two avatars, need not
        // paint anything, so growth is asked for only when the screen changes.
        if (from != step.shown) {
            EXPECT_GT(framesPainted(), before) << where;
        }
        // Nothing may be left over for a later event: a request still pending here would mean that
        // the user sees the old state until the next input.
        EXPECT_FALSE(redrawPending()) << where;
    }
    EXPECT_EQ(playerRecord()->avatar, GetParam().avatar);
}

// Avatar 0 is both the starting value and Vampire Boy's, so picking him first would prove nothing.
// His walk therefore chooses Ribbon Lass, which sets 3, goes back and only then picks him. The
// lambda supplies the test names, which googletest wants unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Flow, NavigationTest,
    testing::Values(
        Walk{"Play", {{playButton, Screen::Avatar}}, 0},
        Walk{"Credits", {{creditsButton, Screen::Credits}}, 0},
        Walk{"CreditsBack", {{creditsButton, Screen::Credits}, {backButton, Screen::Main}}, 0},
        Walk{"AvatarBack", {{playButton, Screen::Avatar}, {backButton, Screen::Main}}, 0},
        Walk{"VampireBoy",
             {{playButton, Screen::Avatar},
              {ribbonLass, Screen::Game},
              {backButton, Screen::Avatar},
              {vampireBoy, Screen::Game}},
             0},
        Walk{"FreckleLad", {{playButton, Screen::Avatar}, {freckleLad, Screen::Game}}, 1},
        Walk{"GothicGirl", {{playButton, Screen::Avatar}, {gothicGirl, Screen::Game}}, 2},
        Walk{"RibbonLass", {{playButton, Screen::Avatar}, {ribbonLass, Screen::Game}}, 3},
        Walk{"GameBackLeadsToTheAvatars",
             {{playButton, Screen::Avatar},
              {gothicGirl, Screen::Game},
              {backButton, Screen::Avatar}},
             2},
        Walk{"GapBetweenAvatarsDoesNothing",
             {{playButton, Screen::Avatar}, {avatarGap, Screen::Avatar}},
             0},
        Walk{"RoundTrip",
             {{creditsButton, Screen::Credits},
              {backButton, Screen::Main},
              {playButton, Screen::Avatar},
              {backButton, Screen::Main},
              {playButton, Screen::Avatar},
              {freckleLad, Screen::Game},
              {backButton, Screen::Avatar},
              {backButton, Screen::Main}},
             1}),
    [](const testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

// The callbacks are called directly, with no click around them, so a paint seen here cannot come
// from the input routing. The table is one continuous path: each row needs the screen that the row
// above leaves visible.
TEST_F(ScreenFlowTest, EveryMoveRepaintsInsideItsCallback) {
    const struct {
        const char* name;
        Callback move;
        Screen shown;
    } moves[] = {
        {"playClicked", playClicked, Screen::Avatar},
        {"avatarBackClicked", avatarBackClicked, Screen::Main},
        {"creditsClicked", creditsClicked, Screen::Credits},
        {"creditsBackClicked", creditsBackClicked, Screen::Main},
        {"playClicked", playClicked, Screen::Avatar},
        {"vampireBoyClicked", vampireBoyClicked, Screen::Game},
        {"gameBackClicked", gameBackClicked, Screen::Avatar},
        {"freckleLadClicked", freckleLadClicked, Screen::Game},
        {"gameBackClicked", gameBackClicked, Screen::Avatar},
        {"gothicGirlClicked", gothicGirlClicked, Screen::Game},
        {"gameBackClicked", gameBackClicked, Screen::Avatar},
        {"ribbonLassClicked", ribbonLassClicked, Screen::Game},
    };
    // Serves the request left by start-up, so that the first move begins with nothing pending,
    // like all the later ones.
    redrawIfNeeded();
    for (const auto& m : moves) {
        const unsigned long before = framesPainted();
        m.move(nullptr);
        // Exactly one frame, although a move both hides a screen and shows another. Two repaints
        // would fail here just as none would.
        EXPECT_EQ(framesPainted(), before + 1) << m.name;
        EXPECT_FALSE(redrawPending()) << m.name;
        EXPECT_EQ(visibleScreen(), m.shown) << m.name;
        EXPECT_EQ(visibleCount(), 1) << m.name;
    }
}

// The click on Freckle Lad leaves his screen while the pointer is still over him, so the hover
// look is on when the screen goes away. Back lies at y = 35, below all the avatars, so none of
// them is hovered on return.
TEST_F(ScreenFlowTest, ComingBackFindsEveryAvatarInItsNormalLook) {
    clickAt(playButton);
    clickAt(freckleLad);
    clickAt(backButton);
    for (AvatarButton* button : {avatarScreen->vampireBoyButton, avatarScreen->freckleLadButton,
                                 avatarScreen->gothicGirlButton, avatarScreen->ribbonLassButton}) {
        EXPECT_EQ(button->shownPicture, button->normalPicture) << button->normalPicture->fileName;
    }
}

TEST_F(ScreenFlowTest, OnlyAnotherAvatarReloadsThePlayersPortraits) {
    ContestantPanel* panel = gameScreen->playerPanel;
    // The addresses serve as proof of identity: an unchanged pointer means that the panel kept its
    // picture. They are compared only while the avatar is still the first one.
    const Picture* vampire = panel->normalPicture;
    const Picture* vampireHappy = panel->happyPicture;
    const Picture* vampireMad = panel->madPicture;

    clickAt(playButton);
    // The record starts on avatar 0, so choosing Vampire Boy is no change and the pictures from
    // construction must survive.
    clickAt(vampireBoy);
    EXPECT_EQ(panel->normalPicture, vampire);
    EXPECT_EQ(panel->happyPicture, vampireHappy);
    EXPECT_EQ(panel->madPicture, vampireMad);
    EXPECT_EQ(panel->nameLabel->text, "Vampire Boy");

    clickAt(backButton);
    clickAt(gothicGirl);
    EXPECT_EQ(panel->nameLabel->text, "Gothic Girl");
    EXPECT_EQ(panel->normalPicture->fileName, "gothic.png");
    EXPECT_EQ(panel->happyPicture->fileName, "gothicHappy.png");
    EXPECT_EQ(panel->madPicture->fileName, "gothicMad.png");
    EXPECT_EQ(panel->shownPicture, panel->normalPicture);
    // Taken after the switch, as the new reference for choosing the same avatar a second time.
    const Picture* gothic = panel->normalPicture;

    clickAt(backButton);
    clickAt(gothicGirl);
    EXPECT_EQ(panel->normalPicture, gothic);
    EXPECT_EQ(panel->nameLabel->text, "Gothic Girl");
}

TEST_F(ScreenFlowTest, BackInTheMiddleOfARoundCountsForNobody) {
    clickAt(playButton);
    clickAt(ribbonLass);
    clickAt(guessField);
    ASSERT_TRUE(gameScreen->guessField->hasFocus());
    typeKeys("50\r");
    ASSERT_EQ(gameScreen->round->tries(), 1);
    // No Enter follows, so the digit stays in the field and the later check for empty text has
    // something to clear.
    typeKeys("4");

    // Leaving and returning with the same avatar shows that the new round comes from the move
    // itself and not from a change of portrait.
    clickAt(backButton);
    clickAt(ribbonLass);
    EXPECT_EQ(gameScreen->round->tries(), 0);
    EXPECT_EQ(gameScreen->hintLabel->text, "Guess a number");
    EXPECT_EQ(gameScreen->boundsLabel->text, "[0, 100]");
    EXPECT_EQ(gameScreen->guessField->label.text, "");
    EXPECT_EQ(playerRecord()->games(), 0);
    EXPECT_EQ(gameScreen->joeStats->games(), 0);
    EXPECT_EQ(gameScreen->scoreboard->lostValue->text, "0");
}

TEST_F(ScreenFlowTest, MainMenuPaintsItsTitleInBlue) {
    renderRoot();
    // The title's strokes in (0.4, 0.4, 1); the buttons' faces in grey.
    const int titleInk = countNear(80, 450, 720, 600, Rgb{102, 102, 255}, 12);
    // The strokes' smoothed edges may reach a pixel or two under the box.
    const int blueElsewhere = countNear(0, 0, 800, 445, Rgb{102, 102, 255}, 12);
    // Each probe on a button sits 20 units in from its left and lower edges, as (220, 320) does
    // for Play at (200, 300). The probe gathers its mismatches as text, so an empty string at the
    // end means that all the points matched.
    PixelProbe probe("main_menu");
    probe.expect(220, 320, Rgb{191, 191, 191});  // Play
    probe.expect(220, 218, Rgb{191, 191, 191});  // Credits
    probe.expect(220, 116, Rgb{191, 191, 191});  // Exit
    probe.expect(400, 197, Rgb{0, 0, 0});        // the gap under Play
    probe.expect(40, 500, Rgb{0, 0, 0});         // left of the title
    EXPECT_GT(titleInk, 200);
    EXPECT_EQ(blueElsewhere, 0);
    EXPECT_EQ(probe.failures(), "");
}

TEST_F(ScreenFlowTest, CreditsPaintThePortraitAboveTheText) {
    clickAt(creditsButton);
    ASSERT_TRUE(creditsScreen->visible);
    renderRoot();
    // The picture is 256 square and centred across the window: (800 - 256) / 2 = 272, so it covers
    // x 272 to 528 and y 300 to 556. The strips counted next border exactly on that square.
    const std::vector<unsigned char> portrait = readBlock(272, 300, 256, 256);
    const int portraitInk = countPixelsNot(272, 300, 528, 556, Rgb{0, 0, 0});
    const int inkLeft = countPixelsNot(200, 300, 272, 600, Rgb{0, 0, 0});
    const int inkRight = countPixelsNot(528, 300, 600, 600, Rgb{0, 0, 0});
    const int inkAbove = countPixelsNot(272, 556, 528, 600, Rgb{0, 0, 0});
    // The expected bytes are the label colours times 255: 0.3 gives 76.5, taken as 77, and 0.8
    // gives 204. The area is a few pixels larger than the label's box so that smoothed edges are
    // included.
    const int nameInk = countNear(200, 260, 600, 300, Rgb{77, 77, 255}, 12);
    const int creditInk = countNear(200, 175, 600, 255, Rgb{77, 204, 77}, 12);
    EXPECT_TRUE(showsPicture(portrait, creditsScreen->portrait, 272, 300, 256));
    // A blank picture would match itself perfectly, so the comparison counts only together with
    // proof that a good part of the 65536 pixels is not black.
    EXPECT_GT(portraitInk, 10000);
    EXPECT_EQ(inkLeft, 0);
    EXPECT_EQ(inkRight, 0);
    EXPECT_EQ(inkAbove, 0);
    EXPECT_GT(nameInk, 20);
    EXPECT_GT(creditInk, 20);
}

TEST_F(ScreenFlowTest, AvatarScreenPaintsFourPortraits) {
    clickAt(playButton);
    ASSERT_TRUE(avatarScreen->visible);
    renderRoot();
    // All four portraits are copied out before the comparing loop, because its first showsPicture
    // call already replaces the frame.
    std::vector<std::vector<unsigned char>> shown;
    for (int x : {10, 210, 410, 610}) {
        shown.push_back(readBlock(x, 232, 128, 128));
    }
    const int headingInk = countNear(100, 400, 700, 500, Rgb{51, 204, 51}, 12);
    // The gap between the first two buttons runs from x = 138 to 210; two pixels are left out on
    // either side.
    const int gapInk = countPixelsNot(140, 232, 208, 360, Rgb{0, 0, 0});
    const AvatarButton* buttons[] = {avatarScreen->vampireBoyButton, avatarScreen->freckleLadButton,
                                     avatarScreen->gothicGirlButton,
                                     avatarScreen->ribbonLassButton};
    const int xs[] = {10, 210, 410, 610};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(showsPicture(shown[i], buttons[i]->normalPicture, xs[i], 232, 128))
            << buttons[i]->normalPicture->fileName;
    }
    EXPECT_GT(headingInk, 50);
    EXPECT_EQ(gapInk, 0);
}

TEST_F(ScreenFlowTest, GameScreenPaintsTheChosenAvatarAndTheOpponents) {
    clickAt(playButton);
    clickAt(gothicGirl);
    ASSERT_TRUE(gameScreen->visible);
    renderRoot();
    const ContestantPanel* panels[] = {gameScreen->playerPanel, gameScreen->joePanel,
                                       gameScreen->jackPanel, gameScreen->bobPanel};
    // The panels' lower edges from top to bottom, in the same order as panels: each is 128 high
    // and they stand 134 apart.
    const int ys[] = {462, 328, 194, 60};
    std::vector<std::vector<unsigned char>> shown;
    for (int y : ys) {
        shown.push_back(readBlock(10, y, 128, 128));
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(showsPicture(shown[i], panels[i]->normalPicture, 10, ys[i], 128))
            << panels[i]->normalPicture->fileName;
    }
    EXPECT_EQ(gameScreen->playerPanel->normalPicture->fileName, "gothic.png");
}

using ScreenFlowDeathTest = ScreenFlowTest;

// What reached the guess field through handKeyOn, one line per key.
std::string keysHanded;

// A KeyHandler that notes each key before handing it on as the game does.
void handKeyOn(KeyListener* listener, int key, int x, int y) {
    // The key is written as its decimal code, so typing 4 leaves the line "key 52".
    keysHanded += "key " + std::to_string(key) + "\n";
    deliverKey(listener, key, x, y);
}

// Hung on the root by the death tests: destroying the tree, which only
// shutdown does, writes the keys handed so far and then its own line, so the
// child's standard error tells what ran and in which order.
class ShutdownWitness : public Widget {
public:
    // Hidden and without size, it is in the tree only for the sake of its destructor.
    ShutdownWitness() : Widget(0, 0, 0, 0, nullptr) { visible = false; }
    ~ShutdownWitness() override {
        // keysHanded is printed in front of the shutdown line, so in the output the keys come
        // before the end, as they did in the run.
        if (!quiet) {
            std::fprintf(stderr, "%sshutdown ran\n", keysHanded.c_str());
        }
    }
    // Set in the parent, whose tree the fixture destroys as usual.
    bool quiet = false;
};

TEST_F(ScreenFlowDeathTest, ExitEndsTheProgramWithStatusZero) {
    // A fresh process with its own window, rather than a fork of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The click runs only in the child, so the parent's tree stays whole for the fixture. IsEmpty
    // also demands that the child writes nothing at all to standard error.
    EXPECT_EXIT(clickAt(exitButton), testing::ExitedWithCode(0), testing::IsEmpty());
}

TEST_F(ScreenFlowDeathTest, ExitRunsShutdownBeforeTheProcessEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The log is shared by the whole file, and keys from another test would appear in front of the
    // expected line.
    keysHanded.clear();
    ShutdownWitness* witness = new ShutdownWitness;
    // From here the tree owns the witness, and the test must not delete it.
    existingRoot()->addChild(witness);
    // Eq compares the entire standard error, so the line must appear exactly once and with nothing
    // around it. Exit status 0 alone would not show that the tree was destroyed.
    EXPECT_EXIT(clickAt(exitButton), testing::ExitedWithCode(0), testing::Eq("shutdown ran\n"));
    // Only the parent gets this far, since the child has ended inside the statement above.
    witness->quiet = true;
}

TEST_F(ScreenFlowDeathTest, EscapeWithTheGuessFieldFocusedEndsBeforeTheFieldSeesAKey) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    clickAt(playButton);
    clickAt(vampireBoy);
    clickAt(guessField);
    TextField* field = gameScreen->guessField;
    ASSERT_TRUE(field->hasFocus());
    // From here keys pass handKeyOn on their way to the field.
    keysHanded.clear();
    // Only the handler is exchanged; the field stays the listener and still receives its keys
    // through deliverKey.
    setFocus(handKeyOn, field);
    // This key is the control: it shows that the log works and that the field is still reached.
    // Without it, a missing line for Escape would prove nothing.
    typeKeys("4");
    ASSERT_EQ(keysHanded, "key 52\n");
    ASSERT_EQ(field->label.text, "4");
    ShutdownWitness* witness = new ShutdownWitness;
    existingRoot()->addChild(witness);
    // The threadsafe child repeats the test from its start, which is why "key 52" is in its
    // output. Had Escape, code 27, been passed on to the field, "key 27" would stand between the
    // two lines.
    EXPECT_EXIT(keyboardCallback(27, 0, 0), testing::ExitedWithCode(0),
                testing::Eq("key 52\nshutdown ran\n"));
    witness->quiet = true;
}

}  // namespace
