/*
 * Scans the text of the .h and .cpp files directly inside the game directory, line by line, and
 * reports each include that is neither a quoted game/ path nor an extensionless header in angle
 * brackets. The directory is found from the TELLWICK_TEST_DIR macro, so the build has to define
 * it.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// The game model builds and runs without a window: its files include only the
// standard library and each other, never OpenGL, GLUT, libpng or the layers
// above it.
TEST(GameLayer, IncludesNothingButStandardAndGameHeaders) {
    const std::filesystem::path gameDir = std::filesystem::path(TELLWICK_TEST_DIR) / ".." / "game";
    int filesRead = 0;
    for (const auto& entry : std::filesystem::directory_iterator(gameDir)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp") {
            continue;
        }
        ++filesRead;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            const auto hash = line.find_first_not_of(" \t");
            // The npos test must come first, since compare throws when its start lies past the end
            // of a blank line. Searching from the hash also accepts "#  include".
            if (hash == std::string::npos || line.compare(hash, 1, "#") != 0 ||
                line.find("include", hash) == std::string::npos) {
                continue;
            }
            const bool gameHeader = line.find("\"game/") != std::string::npos;
            // <vector> passes, while <png.h> fails on its extension and <GL/gl.h> on its slash as
            // well. C headers such as <stdio.h> fail too, so game files need <cstdio>.
            const bool standardHeader = line.find('<') != std::string::npos &&
                                        line.find('/') == std::string::npos &&
                                        line.find(".h") == std::string::npos;
            EXPECT_TRUE(gameHeader || standardHeader)
                << entry.path().filename().string() << ":" << number << ": " << line;
        }
    }
    // Without this check a directory with no matching files would pass unnoticed.
    EXPECT_GT(filesRead, 0) << "no sources found in " << gameDir;
}

}  // namespace
