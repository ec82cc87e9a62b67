// The page's side of the accessible twin: the visible widgets as lines of
// text for the page to mirror in its own elements, and the way back in, a
// twin button pressed or a key typed in the twin's input.

#include <GL/glut.h>
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Frame.h"
#include "app/Input.h"
#include "gui/Focus.h"
#include "gui/Label.h"
#include "gui/Outline.h"
#include "gui/TextField.h"
#include "gui/Widget.h"
#include "screens/AvatarScreen.h"
#include "screens/ContestantPanel.h"
#include "screens/CreditsScreen.h"
#include "screens/GameScreen.h"
#include "screens/MainMenu.h"
#include "screens/Scoreboard.h"
#include "web/Start.h"

namespace {
std::string described;

std::uintptr_t idOf(const Widget* widget) {
    return reinterpret_cast<std::uintptr_t>(widget);
}

void append(std::string& out, const std::string& text) {
    for (char c : text) {
        out += c == '\t' || c == '\n' ? ' ' : c;
    }
}

// Tenths of a unit, as whole numbers: they print many times faster than
// floating point.
long tenths(float value) {
    return std::isfinite(value) ? std::lround(value * 10.0f) : 0;
}

// What the game knows of an item that its look only shows, as
// space-separated words: on an item of a screen's own, "screen=" and the
// screen's kind; on a contestant's items, "group=" and the panel's id (the
// player's scoreboard goes with the player's panel), and "name" (and "won"
// for a winner of the round, the panel's won look) on the name, "record"
// on the statistics; on the guess field, the round's tries and, once it is
// solved, the secret.
std::string factsOf(const OutlineItem& item, const GameScreen* game) {
    std::string facts;
    char text[64];
    const Widget* parent = item.parent;
    const char* screen = dynamic_cast<const MainMenu*>(parent)        ? "title"
                         : dynamic_cast<const AvatarScreen*>(parent)  ? "avatars"
                         : dynamic_cast<const GameScreen*>(parent)    ? "game"
                         : dynamic_cast<const CreditsScreen*>(parent) ? "credits"
                                                                      : nullptr;
    if (screen != nullptr) {
        facts = std::string("screen=") + screen;
    }
    if (const ContestantPanel* panel = dynamic_cast<const ContestantPanel*>(parent)) {
        std::snprintf(text, sizeof text, "group=%lu", static_cast<unsigned long>(idOf(panel)));
        facts = text;
        if (item.widget == panel->nameLabel) {
            facts += " name";
            if (panel->shownPicture == panel->happyPicture) {
                facts += " won";
            }
        } else if (item.widget == panel->statsLabel) {
            facts += " record";
        }
    }
    if (game != nullptr && parent == game->scoreboard) {
        std::snprintf(text, sizeof text, "group=%lu",
                      static_cast<unsigned long>(idOf(game->playerPanel)));
        facts = text;
    }
    if (game != nullptr && item.widget == game->guessField && game->round != nullptr) {
        std::snprintf(text, sizeof text, " tries=%d", game->round->tries());
        facts += text;
        if (game->round->solved()) {
            std::snprintf(text, sizeof text, " secret=%u", game->round->secret());
            facts += text;
        }
    }
    return facts;
}

// One line per item, fields separated by tabs: kind, id, parent id, box
// (x, y, width, height in tenths of the virtual space's units), game focus,
// most characters, the text's colour, the facts (factsOf), the text.
std::string describe(const std::vector<OutlineItem>& items) {
    std::string out;
    const KeyListener* focused = focusedListener();
    const GameScreen* game = nullptr;
    for (const OutlineItem& item : items) {
        if (const GameScreen* screen = dynamic_cast<const GameScreen*>(item.parent)) {
            game = screen;
        }
    }
    for (const OutlineItem& item : items) {
        const Widget& w = *item.widget;
        int maxLength = -1;
        if (const TextField* field = dynamic_cast<const TextField*>(&w)) {
            maxLength = field->maxLength;
        }
        char colour[8] = "";
        if (const Label* label = dynamic_cast<const Label*>(&w)) {
            std::snprintf(colour, sizeof colour, "%02x%02x%02x",
                          static_cast<int>(label->color.red * 255 + 0.5f),
                          static_cast<int>(label->color.green * 255 + 0.5f),
                          static_cast<int>(label->color.blue * 255 + 0.5f));
        }
        char fields[160];
        std::snprintf(fields, sizeof fields, "%d\t%lu\t%lu\t%ld\t%ld\t%ld\t%ld\t%d\t%d\t%s\t",
                      static_cast<int>(item.kind), static_cast<unsigned long>(idOf(&w)),
                      static_cast<unsigned long>(idOf(item.parent)), tenths(w.x), tenths(w.y),
                      tenths(w.width), tenths(w.height),
                      focused == static_cast<const KeyListener*>(&w) ? 1 : 0, maxLength, colour);
        out += fields;
        out += factsOf(item, game);
        out += '\t';
        append(out, item.text);
        out += '\n';
    }
    return out;
}

// The visible widget with this id, or null.
Widget* visibleWidget(unsigned long id) {
    Widget* root = existingRoot();
    if (root == nullptr) {
        return nullptr;
    }
    std::vector<OutlineItem> items;
    outlineVisible(*root, items);
    for (const OutlineItem& item : items) {
        if (idOf(item.widget) == id) {
            return const_cast<Widget*>(item.widget);
        }
    }
    return nullptr;
}
}  // namespace

extern "C" {

// The twin's lines, or null when they are what the last call returned (and
// force is 0).
EMSCRIPTEN_KEEPALIVE const char* twinDescribe(int force) {
    Widget* root = existingRoot();
    std::vector<OutlineItem> items;
    if (root != nullptr) {
        outlineVisible(*root, items);
    }
    std::string now = describe(items);
    if (now == described && force == 0) {
        return nullptr;
    }
    described = now;
    return described.c_str();
}

// What a left click at the widget's centre gives: the pointer comes, presses,
// releases, and goes back to where the visitor's pointer is (window pixels),
// or off the screen when hasPointer is 0.
EMSCRIPTEN_KEEPALIVE void twinPress(unsigned long id, int hasPointer, int pointerX, int pointerY) {
    afterPortraits([=] {
        Widget* widget = visibleWidget(id);
        if (widget == nullptr) {
            return;
        }
        const float cx = widget->x + widget->width * 0.5f;
        const float cy = widget->y + widget->height * 0.5f;
        routeMotion(cx, cy);
        routeButton(GLUT_LEFT_BUTTON, GLUT_DOWN, cx, cy);
        routeButton(GLUT_LEFT_BUTTON, GLUT_UP, cx, cy);
        if (hasPointer != 0) {
            VirtualPoint back = toVirtual(pointerX, pointerY);
            routeMotion(back.x, back.y);
        } else {
            routeMotion(-1, -1);
        }
    });
}

// A key typed in the twin's input, as the keyboard callback gets it.
EMSCRIPTEN_KEEPALIVE void twinKey(int key) {
    afterPortraits([=] { keyboardCallback(static_cast<unsigned char>(key), 0, 0); });
}
}
