// Draws the game's portraits into the directory given as the only argument.
// After changing a character, rebuild and regenerate the files in data/
// (from the repository root, with the build directory in build/):
//
//     cmake --build build --target drawportraits
//     build/tools/drawportraits data
//
// The output is deterministic: the same program always writes the same bytes.
//
// The desktop icon, data/desktop/icon.png, is a drawing of its own, 512
// pixels square (the build makes the 256 and 128 pixel ones from it):
//
//     build/tools/drawportraits --desktop-icon data/desktop/icon.png
//
// The browser edition's web app manifest icons and the Windows edition's icon
// are the same drawing, drawn again for each size:
//
//     build/tools/drawportraits --icon 192 web/site/icons/icon-192.png
//     build/tools/drawportraits --icon 16 app/win32/icons/icon-16.png
#include "Portraits.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Painter = void (*)(art::Canvas&, art::Mood);

struct PortraitFile {
    const char* name;
    Painter painter;
    art::Mood mood;
};

const PortraitFile portraitFiles[] = {
    {"vampire.png", art::drawVampireBoy, art::Mood::Normal},
    {"vampireHappy.png", art::drawVampireBoy, art::Mood::Happy},
    {"vampireMad.png", art::drawVampireBoy, art::Mood::Mad},
    {"freckle.png", art::drawFreckleLad, art::Mood::Normal},
    {"freckleHappy.png", art::drawFreckleLad, art::Mood::Happy},
    {"freckleMad.png", art::drawFreckleLad, art::Mood::Mad},
    {"gothic.png", art::drawGothicGirl, art::Mood::Normal},
    {"gothicHappy.png", art::drawGothicGirl, art::Mood::Happy},
    {"gothicMad.png", art::drawGothicGirl, art::Mood::Mad},
    {"ribbon.png", art::drawRibbonLass, art::Mood::Normal},
    {"ribbonHappy.png", art::drawRibbonLass, art::Mood::Happy},
    {"ribbonMad.png", art::drawRibbonLass, art::Mood::Mad},
    {"random.png", art::drawRandomJoe, art::Mood::Normal},
    {"randomHappy.png", art::drawRandomJoe, art::Mood::Happy},
    {"randomMad.png", art::drawRandomJoe, art::Mood::Mad},
    {"binary.png", art::drawBinaryJack, art::Mood::Normal},
    {"binaryHappy.png", art::drawBinaryJack, art::Mood::Happy},
    {"binaryMad.png", art::drawBinaryJack, art::Mood::Mad},
    {"risky.png", art::drawRiskyBob, art::Mood::Normal},
    {"riskyHappy.png", art::drawRiskyBob, art::Mood::Happy},
    {"riskyMad.png", art::drawRiskyBob, art::Mood::Mad},
};

const int portraitPixels = 128;
const int creditsPixels = 256;
// The build makes the smaller sizes desktops ask for from this one.
const int desktopIconPixels = 512;
const double canvasUnits = 128;
// Samples per pixel along each axis before the box filter.
const int supersample = 4;

bool save(const art::Canvas& canvas, const std::string& path) {
    std::string error;
    if (!art::writePng(path, canvas.pixels(), canvas.downsample(), error)) {
        std::fprintf(stderr, "drawportraits: %s\n", error.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--icon") {
        const int pixels = std::atoi(argv[2]);
        if (pixels < 16 || pixels > 1024) {
            std::fprintf(stderr, "drawportraits: an icon is 16 to 1024 pixels across\n");
            return 2;
        }
        art::Canvas icon(pixels, canvasUnits, supersample);
        art::drawGameIcon(icon);
        return save(icon, argv[3]) ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "--desktop-icon") {
        art::Canvas icon(desktopIconPixels, canvasUnits, supersample);
        art::drawGameIcon(icon);
        return save(icon, argv[2]) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawportraits OUTPUT_DIRECTORY\n"
                             "       drawportraits --icon PIXELS OUTPUT_FILE\n"
                             "       drawportraits --desktop-icon OUTPUT_FILE\n");
        return 2;
    }
    const std::string directory = std::string(argv[1]) + "/";
    for (const PortraitFile& file : portraitFiles) {
        art::Canvas canvas(portraitPixels, canvasUnits, supersample);
        file.painter(canvas, file.mood);
        if (!save(canvas, directory + file.name)) {
            return 1;
        }
    }
    art::Canvas credits(creditsPixels, canvasUnits, supersample);
    art::drawVarnoth(credits);
    return save(credits, directory + "varnoth.png") ? 0 : 1;
}
