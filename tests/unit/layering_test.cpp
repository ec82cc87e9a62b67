// The layers only point down: app/ -> screens/ -> gui/ -> graphics/, with
// game/ beside them, used by screens/ and app/ and using nothing. Every
// include in every source file is checked against the table below.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// One row of the rules: a source folder and what its files may include.
struct Layer {
    const char* folder;
    // Project folders its files may include, itself first.
    std::vector<std::string> reaches;
    // OpenGL, GLUT, libpng and the like; the standard library is always allowed.
    bool libraries;
};

// The table is built on the first call and never changes afterwards, so references to its rows
// stay valid for the whole run. A folder without a row is neither scanned nor recognised as a
// project folder.
const std::vector<Layer>& layers() {
    static const std::vector<Layer> table = {
        {"app", {"app", "screens", "gui", "graphics", "game"}, true},
        {"screens", {"screens", "gui", "graphics", "game"}, false},
        {"gui", {"gui", "graphics"}, false},
        {"graphics", {"graphics"}, true},
        {"game", {"game"}, false},
    };
    return table;
}

bool isProjectFolder(const std::string& name) {
    for (const Layer& layer : layers()) {
        if (name == layer.folder) {
            return true;
        }
    }
    return false;
}

// The name between the quotes or angle brackets of an include line, or empty
// when the line is no include.
std::string includedName(const std::string& line) {
    // The hash has to be the first character that is not blank, which is why a commented-out
    // include yields nothing.
    const auto hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line[hash] != '#') {
        return "";
    }
    // Blanks may stand between the hash and the word, as in "  #  include". The npos test has to
    // come before compare(), which throws on a start beyond the end of the line.
    const auto word = line.find_first_not_of(" \t", hash + 1);
    if (word == std::string::npos || line.compare(word, 7, "include") != 0) {
        return "";
    }
    const auto open = line.find_first_of("\"<", word + 7);
    if (open == std::string::npos) {
        // Starts with the letter i and not with a quote or bracket, which is what makes refusal()
        // reject it.
        return line.substr(word);  // a macro: never allowed, so it shows
    }
    const auto close = line.find_first_of("\">", open + 1);
    // Keeps both delimiters, since refusal() needs the first to tell a quoted name from a
    // bracketed one. Without a closing one, the rest of the line is returned.
    return line.substr(open, close == std::string::npos ? std::string::npos : close - open + 1);
}

// Why a file in layer may not have this include, or empty when it may.
std::string refusal(const Layer& layer, const std::string& included) {
    // A name needs two delimiters and at least one character between them, so an empty pair is
    // refused too. The result is a reason to print, and an empty string means allowed.
    if (included.size() < 3 || (included.front() != '"' && included.front() != '<')) {
        return "not a plain include";
    }
    const std::string name = included.substr(1, included.size() - 2);
    const auto slash = name.find('/');
    // With no slash this is the whole name: "gui/Widget.h" gives gui, and <string> gives string.
    const std::string first = name.substr(0, slash);
    const bool quoted = included.front() == '"';
    // Quotes always mean a project header. A bracketed name that begins with a project folder is
    // held to the same table, so <app/Frame.h> cannot slip past as a library.
    if (quoted || isProjectFolder(first)) {
        if (slash == std::string::npos) {
            return "project headers are named by folder";
        }
        for (const std::string& allowed : layer.reaches) {
            if (first == allowed) {
                return "";
            }
        }
        // Also reached by names whose first part is no layer at all: "../app/Frame.h" begins with
        // "..", which no row allows.
        return "points up or sideways, to " + first + "/";
    }
    // Standard headers are recognised by having neither a slash nor ".h". <vector> passes
    // anywhere, while <png.h> and <GL/glut.h> need the libraries flag. C headers in their .h
    // spelling, such as <math.h>, count as libraries as well, so use <cmath> instead.
    const bool standard = slash == std::string::npos && name.find(".h") == std::string::npos;
    if (!standard && !layer.libraries) {
        return "a library header";
    }
    return "";
}

TEST(Layering, TheCheckRefusesWhatPointsUp) {
    const auto layerOf = [](const char* folder) -> const Layer& {
        for (const Layer& layer : layers()) {
            if (std::string(layer.folder) == folder) {
                return layer;
            }
        }
        // An unknown folder gets the first row, app, so folder names in the cases have to match
        // the table.
        return layers().front();
    };
    const struct {
        const char* folder;
        const char* line;
        bool allowed;
    } cases[] = {
        {"gui", "#include \"gui/Widget.h\"", true},
        {"gui", "#include \"graphics/Color.h\"", true},
        {"gui", "#include <string>", true},
        {"gui", "#include \"app/Frame.h\"", false},
        {"gui", "  #  include \"app/Frame.h\"  // spaced", false},
        {"gui", "#include <app/Frame.h>", false},
        {"gui", "#include \"screens/ScreenFlow.h\"", false},
        {"gui", "#include \"../app/Frame.h\"", false},
        {"gui", "#include \"Frame.h\"", false},
        {"gui", "#include <GL/glut.h>", false},
        {"gui", "#include FRAME_HEADER", false},
        {"graphics", "#include <GL/glut.h>", true},
        {"graphics", "#include <png.h>", true},
        {"graphics", "#include \"gui/Widget.h\"", false},
        {"graphics", "#include \"screens/GameScreen.h\"", false},
        {"graphics", "#include \"app/Window.h\"", false},
        {"screens", "#include \"game/GuessRound.h\"", true},
        {"screens", "#include \"gui/Button.h\"", true},
        {"screens", "#include \"app/Program.h\"", false},
        {"screens", "#include \"app/Frame.h\"", false},
        {"game", "#include \"gui/Label.h\"", false},
        {"game", "#include \"graphics/Texture.h\"", false},
        {"game", "#include \"screens/Scoreboard.h\"", false},
        {"game", "#include \"app/Program.h\"", false},
        {"game", "#include \"game/Opponent.h\"", true},
        {"game", "#include <vector>", true},
        {"game", "#include <GL/gl.h>", false},
        {"game", "#include <png.h>", false},
        {"game", "#include <X11/Xlib.h>", false},
        {"app", "#include \"screens/ScreenFlow.h\"", true},
        {"app", "#include <GL/glut.h>", true},
    };
    for (const auto& c : cases) {
        const std::string included = includedName(c.line);
        // An empty name would be refused as not plain and so make a forbidden row pass for the
        // wrong reason.
        ASSERT_FALSE(included.empty()) << c.line;
        EXPECT_EQ(refusal(layerOf(c.folder), included).empty(), c.allowed)
            << c.folder << "/: " << c.line;
    }
    EXPECT_EQ(includedName("// #include \"app/Frame.h\""), "");
    EXPECT_EQ(includedName("#pragma once"), "");
}

TEST(Layering, EveryIncludePointsDown) {
    // The test directory comes from the build as a string, and the layer folders are its siblings.
    const std::filesystem::path top = std::filesystem::path(TELLWICK_TEST_DIR) / "..";
    for (const Layer& layer : layers()) {
        int filesRead = 0;
        // Covers nested folders too. A missing folder makes the iterator throw, which fails the
        // test.
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(top / layer.folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".h" && extension != ".cpp") {
                continue;
            }
            ++filesRead;
            std::ifstream in(entry.path());
            std::string line;
            // Counted just for the failure message, which reads path:number: line.
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                const std::string included = includedName(line);
                if (included.empty()) {
                    continue;
                }
                const std::string why = refusal(layer, included);
                // Does not stop at the first refusal, so one run lists all offending includes.
                EXPECT_EQ(why, "") << std::filesystem::relative(entry.path(), top).string() << ":"
                                   << number << ": " << line;
            }
        }
        // A folder without sources would otherwise pass with nothing checked.
        EXPECT_GT(filesRead, 0) << "no sources found in " << layer.folder << "/";
    }
}

}  // namespace
