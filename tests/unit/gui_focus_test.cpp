// Keyboard focus: who holds it, and who hears about each move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/Focus.h"
#include "gui/KeyListener.h"

namespace {

using Log = std::vector<std::string>;

// Writes "name.event" into a log shared by both listeners, so the order of a loss and a gain
// across the two can be checked.
class Listener : public KeyListener {
public:
    Listener(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
    void focusGained() override { log_->push_back(name_ + ".gained"); }
    void focusLost() override { log_->push_back(name_ + ".lost"); }
    void keyTyped(int key) override { log_->push_back(name_ + ".key" + std::to_string(key)); }

private:
    Log* log_;
    std::string name_;
};

enum class Op { Request, Release, Toggle };

struct Step {
    char who;  // 'L' or 'M'
    Op op;
};

// One row of the transition table. The label also becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct FocusCase {
    const char* label;
    std::vector<Step> before;  // brings focus to the row's start
    Step step;
    char holderAfter;  // 'L', 'M' or '-'
    Log notifications;
};

class FocusTest : public testing::TestWithParam<FocusCase> {};

// Any who other than 'L' means m.
void apply(Listener& l, Listener& m, Step s) {
    Listener& who = s.who == 'L' ? l : m;
    switch (s.op) {
    case Op::Request: who.requestFocus(); break;
    case Op::Release: who.releaseFocus(); break;
    case Op::Toggle: who.toggleFocus(); break;
    }
}

TEST_P(FocusTest, TransitionNotifiesInOrder) {
    const FocusCase& c = GetParam();
    // Outlives both listeners, which keep a pointer to it.
    Log log;
    Listener l(&log, "L");
    Listener m(&log, "M");
    for (Step s : c.before) {
        apply(l, m, s);
    }
    // Drops what the preparing steps logged, so only the step under test is compared.
    log.clear();
    apply(l, m, c.step);
    EXPECT_EQ(log, c.notifications);
    // '-' falls through to null, meaning that nobody holds the focus.
    KeyListener* expected = c.holderAfter == 'L' ? &l : c.holderAfter == 'M' ? &m : nullptr;
    EXPECT_EQ(focusedListener(), expected);
    // The handler is set exactly when somebody holds the focus.
    EXPECT_EQ(focusHandler() != nullptr, expected != nullptr);
    // Nobody may hold the focus once the listeners are gone.
    setFocus(nullptr, nullptr);
}

// A change of holder tells the old one before the new one. Requests by the holder and releases by
// a non-holder are silent, and a toggle by a non-holder takes the focus over instead of clearing
// it.
INSTANTIATE_TEST_SUITE_P(
    Table, FocusTest,
    testing::Values(
        FocusCase{"NoneRequest", {}, {'L', Op::Request}, 'L', {"L.gained"}},
        FocusCase{"NoneToggle", {}, {'L', Op::Toggle}, 'L', {"L.gained"}},
        FocusCase{"HolderRequestsAgain", {{'L', Op::Request}}, {'L', Op::Request}, 'L', {}},
        FocusCase{
            "OtherRequests", {{'L', Op::Request}}, {'M', Op::Request}, 'M', {"L.lost", "M.gained"}},
        FocusCase{
            "OtherToggles", {{'L', Op::Request}}, {'M', Op::Toggle}, 'M', {"L.lost", "M.gained"}},
        FocusCase{"HolderReleases", {{'L', Op::Request}}, {'L', Op::Release}, '-', {"L.lost"}},
        FocusCase{"HolderToggles", {{'L', Op::Request}}, {'L', Op::Toggle}, '-', {"L.lost"}},
        FocusCase{"NonHolderReleases", {{'L', Op::Request}}, {'M', Op::Release}, 'L', {}},
        FocusCase{"NobodyReleases", {}, {'M', Op::Release}, '-', {}},
        FocusCase{"ToggleTwice", {{'L', Op::Toggle}}, {'L', Op::Toggle}, '-', {"L.lost"}}),
    [](const testing::TestParamInfo<FocusCase>& info) { return info.param.label; });

TEST(Focus, DeliverKeyHandsTheKeyToTheListener) {
    Log log;
    Listener l(&log, "L");
    l.requestFocus();
    // Calls the handler with a key and a position, as a keyboard event would. The listener
    // receives just the key, and '7' is logged as its character code, 55.
    focusHandler()(focusedListener(), '7', 10, 20);
    EXPECT_EQ(log, (Log{"L.gained", "L.key55"}));
    // The focus is global state, so it is cleared before the listener goes out of scope; otherwise
    // a dangling pointer would reach the next test.
    setFocus(nullptr, nullptr);
}

}  // namespace
