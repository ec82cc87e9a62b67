// How the command line picks a window or game mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Input.h"

namespace {

// One row holds the arguments and the options they must give. A null modeString demands a null
// pointer in the result, which is not the same as an empty string.
struct CommandLineCase {
    const char* label;
    std::vector<std::string> args;  // without the program name
    bool gameMode;
    const char* modeString;  // null: the default mode
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, PicksWindowOrGameMode) {
    const CommandLineCase& c = GetParam();
    std::vector<std::string> storage = c.args;
    // The program name takes index 0, so the row's arguments start at index 1 as in a real launch.
    // The row {"0", "anything"} therefore reaches the parser with a count of 3.
    storage.insert(storage.begin(), "tellwick");
    // Pointers are taken once storage has its final size, because a later insert could move the
    // strings and leave these pointers dangling.
    std::vector<char*> argv;
    for (std::string& s : storage) {
        argv.push_back(&s[0]);
    }
    // A real argv ends with a null pointer. It is left out of the count, which comes from storage.
    argv.push_back(nullptr);

    LaunchOptions options = parseCommandLine(static_cast<int>(storage.size()), argv.data());

    EXPECT_EQ(options.gameMode, c.gameMode);
    if (c.modeString == nullptr) {
        EXPECT_EQ(options.gameModeString, nullptr);
    } else {
        // Stops here on null, so the text is compared only when there is one. storage is still
        // alive, so the result may point into it.
        ASSERT_NE(options.gameModeString, nullptr);
        EXPECT_STREQ(options.gameModeString, c.modeString);
    }
}

// The rows fix the rule: with exactly two arguments the first is read as a number and the second
// becomes the mode string, while any other count gives the default game mode. "12abc" reads as 12
// and keeps game mode; "0x1" stops at the x, reads as 0 and gives a window. 4294967296 is 2^32,
// whose low 32 bits are all zero, so cutting it to 32 bits would wrongly select the window. The
// labels become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rules, CommandLineTest,
    testing::Values(
        CommandLineCase{"NoArguments", {}, true, nullptr},
        CommandLineCase{"OneArgumentIsIgnoredEvenZero", {"0"}, true, nullptr},
        CommandLineCase{"ZeroGivesWindow", {"0", "anything"}, false, "anything"},
        CommandLineCase{"WordReadsAsZero", {"window", "640x480"}, false, "640x480"},
        CommandLineCase{
            "NonZeroKeepsGameModeWithString", {"1", "640x480:16@60"}, true, "640x480:16@60"},
        CommandLineCase{"NegativeIsNonZero", {"-3", "1024x768"}, true, "1024x768"},
        CommandLineCase{"LeadingDigitsCount", {"12abc", "800x600"}, true, "800x600"},
        CommandLineCase{"LeadingZeroDigitsCount", {"0x1", "800x600"}, false, "800x600"},
        CommandLineCase{"SignedZeroIsZero", {" -0", "800x600"}, false, "800x600"},
        // Numbers beyond int are not zero, however atoi would wrap them.
        CommandLineCase{
            "TwoToThe32IsNonZero", {"4294967296", "1024x768:32@60"}, true, "1024x768:32@60"},
        CommandLineCase{"JustAboveIntIsNonZero", {"2147483648", "800x600"}, true, "800x600"},
        CommandLineCase{"JustBelowIntIsNonZero", {"-2147483649", "800x600"}, true, "800x600"},
        CommandLineCase{
            "MinusTwoToThe64IsNonZero", {"-18446744073709551616", "800x600"}, true, "800x600"},
        CommandLineCase{"FarBeyondAnyIntegerIsNonZero",
                        {"100000000000000000000000000000000000000", "800x600"},
                        true,
                        "800x600"},
        CommandLineCase{
            "ManyZerosAreZero", {"000000000000000000000000000000000000000", "x"}, false, "x"},
        CommandLineCase{"ThreeArgumentsAreIgnored", {"0", "x", "y"}, true, nullptr},
        CommandLineCase{"FourArgumentsAreIgnored", {"1", "640x480", "a", "b"}, true, nullptr}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.label; });

struct MappingCase {
    int windowW, windowH, px, py;
    float vx, vy;
};

// Pixel y grows downwards and virtual y upwards, so the rows follow vx = px * 800 / windowW and vy
// = 600 - py * 600 / windowH. For pixel 1023, 767 in a 1024x768 window that is 799.21875 and 600 -
// 599.21875 = 0.78125.
TEST(ToVirtual, MapsPixelsIntoTheStretchedVirtualSpace) {
    const MappingCase cases[] = {
        {800, 600, 0, 0, 0.0f, 600.0f},
        {800, 600, 400, 300, 400.0f, 300.0f},
        {800, 600, 799, 599, 799.0f, 1.0f},
        {1024, 768, 512, 384, 400.0f, 300.0f},
        {1024, 768, 1023, 767, 799.21875f, 0.78125f},
        // Integer division would give 0 here and put everything at x = 0.
        {1600, 1200, 1600, 0, 800.0f, 600.0f},
    };
    for (const MappingCase& c : cases) {
        VirtualPoint p = mapToVirtual(c.px, c.py, c.windowW, c.windowH, 800, 600);
        EXPECT_FLOAT_EQ(p.x, c.vx)
            << c.windowW << "x" << c.windowH << " at " << c.px << "," << c.py;
        EXPECT_FLOAT_EQ(p.y, c.vy)
            << c.windowW << "x" << c.windowH << " at " << c.px << "," << c.py;
    }
}

}  // namespace
