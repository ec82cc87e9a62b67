// Which keys a text field takes, and that only a changed text asks for a
// redraw. The redraw flag is cleared by painting, hence the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Frame.h"
#include "gui/Focus.h"
#include "gui/TextField.h"

namespace {

const int backspace = 8;
const int lineFeed = 10;
const int carriageReturn = 13;

// Painting is what drops a pending request, so the flag is then known to be down. A failed ASSERT
// in a helper returns only from the helper: the test is marked failed but the caller carries on.
void clearRedraw() {
    redrawIfNeeded();
    ASSERT_FALSE(redrawPending());
}

// Every code but Backspace and Enter, in ranges that the filter takes or
// refuses as a whole.
struct CodeRange {
    // Both ends are included: {9, 9} is the single code 9.
    int first;
    int last;
    bool accepted;
};

// The gaps at 8, 10 and 13 are left to the redraw table below. The other ranges must cover 0 to
// 255 without overlap, which the walk's count checks: 8 + 1 + 2 + 18 + 95 + 1 + 128 = 253.
const std::vector<CodeRange> anyText = {
    {0, 7, false},   {9, 9, true},      {11, 12, true},    {14, 31, false},
    {32, 126, true}, {127, 127, false}, {128, 255, false},
};

// Only 48 to 57, the characters '0' to '9', get through; 9, 11 and 12, which the other table
// accepts, are refused here.
const std::vector<CodeRange> digitsOnly = {
    {0, 7, false},   {9, 9, false},  {11, 12, false},
    {14, 47, false}, {48, 57, true}, {58, 255, false},
};

struct FilterCase {
    const char* name;
    bool numericOnly;
    const std::vector<CodeRange>* ranges;
};

class TextFieldFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(TextFieldFilterTest, EveryCodeIsTypedOrIgnoredWithoutARedraw) {
    const FilterCase& c = GetParam();
    TextField field(0, 0, 100, 40, "");
    field.numericOnly = c.numericOnly;
    int walked = 0;
    for (const CodeRange& range : *c.ranges) {
        for (int code = range.first; code <= range.last; ++code, ++walked) {
            // The text is emptied for each code, or the accepted characters would pile up and no
            // longer match the one-character expectation. The flag is cleared last, so only the
            // key can raise it.
            field.label.text = "";
            clearRedraw();
            field.keyTyped(code);
            // An accepted 65 should leave "A"; a refused code should leave the text empty.
            const std::string expected =
                range.accepted ? std::string(1, static_cast<char>(code)) : "";
            EXPECT_EQ(field.label.getText(), expected) << "code " << code;
            EXPECT_EQ(redrawPending(), range.accepted) << "code " << code;
        }
    }
    EXPECT_EQ(walked, 256 - 3);  // all but Backspace, line feed and carriage return
}

INSTANTIATE_TEST_SUITE_P(Table, TextFieldFilterTest,
                         testing::Values(FilterCase{"AnyText", false, &anyText},
                                         FilterCase{"DigitsOnly", true, &digitsOnly}),
                         [](const testing::TestParamInfo<FilterCase>& info) {
                             // The case name becomes part of the test's name, so it must be unique
                             // in the table and made of letters, digits and underscores.
                             return info.param.name;
                         });

struct RedrawCase {
    const char* name;
    const char* before;
    int maxLength;
    int key;
    const char* after;
    bool redraw;
};

class TextFieldRedrawTest : public testing::TestWithParam<RedrawCase> {};

TEST_P(TextFieldRedrawTest, OnlyAChangedTextAsksForARedraw) {
    const RedrawCase& c = GetParam();
    TextField field(0, 0, 100, 40, c.before);
    field.maxLength = c.maxLength;
    int entered = 0;
    field.onEnter = [](void* data) { ++*static_cast<int*>(data); };
    field.enterData = &entered;
    // Cleared after the field is set up, so that a raised flag can only come from the key.
    clearRedraw();
    field.keyTyped(c.key);
    EXPECT_EQ(field.label.getText(), c.after);
    EXPECT_EQ(redrawPending(), c.redraw);
}

// The two rows with a maxLength of 3 sit either side of the limit: "12" may still grow to "123",
// but a fourth character is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, TextFieldRedrawTest,
    testing::Values(RedrawCase{"BackspaceOnEmpty", "", -1, backspace, "", false},
                    RedrawCase{"Backspace", "12", -1, backspace, "1", true},
                    RedrawCase{"Typed", "12", 3, '3', "123", true},
                    RedrawCase{"RefusedByLength", "123", 3, '4', "123", false},
                    RedrawCase{"ReturnWithText", "42", -1, carriageReturn, "42", false},
                    RedrawCase{"LineFeedOnEmpty", "", -1, lineFeed, "", false}),
    [](const testing::TestParamInfo<RedrawCase>& info) { return info.param.name; });

// Keys reach the field through the focus, as the keyboard routing hands them.
TEST(TextFieldFocus, FocusedFieldReceivesKeysAndShowsIt) {
    TextField field(0, 0, 100, 40, "");
    clearRedraw();
    field.requestFocus();
    EXPECT_TRUE(redrawPending());  // the hover look
    // The look is told by address: faceColor points at one of the field's own colours, so the
    // check holds whatever their values.
    EXPECT_EQ(field.faceColor, &field.brightFaceColor);
    // The key goes to whatever the focus holds, without naming the field, so this fails if
    // requestFocus registered the wrong listener or handler.
    focusHandler()(focusedListener(), '7', 0, 0);
    EXPECT_EQ(field.label.getText(), "7");
    field.releaseFocus();
    EXPECT_EQ(field.faceColor, &field.normalFaceColor);
    EXPECT_EQ(focusedListener(), nullptr);
    // The focus outlives this local field, so it is left empty for the tests that follow.
    setFocus(nullptr, nullptr);
}

}  // namespace
