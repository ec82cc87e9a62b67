// The game's entry on Windows: what the Linux launcher and the terminal do
// for the game there, done before the program starts.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <GL/freeglut.h>

#include <cstdarg>
#include <cstdlib>
#include <cwchar>

#include "app/Program.h"
#include "app/win32/FatalLineBox.h"

namespace {

// The game opens its portraits by bare name, and they lie beside the exe: a
// shortcut, a double click or a command line elsewhere may start it in any
// folder. Where the exe's folder cannot be told, the game stays where it
// was started, and a portrait not found there names itself in its line.
void enterProgramFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    wchar_t* lastSeparator = std::wcsrchr(path, L'\\');
    if (lastSeparator != nullptr) {
        *lastSeparator = L'\0';
        SetCurrentDirectoryW(path);
    }
}

// freeglut on Windows warns on standard error where on Linux it keeps
// quiet, e.g. when the display cannot take the game mode and the game takes
// the full-screen window instead: the game stays as quiet as on Linux (and
// no message box shows a warning). Its errors still end the game with their
// line.
void ignoreWarning(const char*, va_list) {}

}  // namespace

int main(int argc, char** argv) {
    // First, before anything can write a line there.
    showFatalLineWhereStandardErrorGoesNowhere();
    // Lines end in LF, as on Linux, not in CRLF.
    _setmode(2, _O_BINARY);
    enterProgramFolder();
    // Wine passes its X display's name on in DISPLAY, and freeglut would take
    // it for the name of a Windows display device and find none.
    _putenv("DISPLAY=");
    glutInitWarningFunc(ignoreWarning);
    return runProgram(argc, argv);
}
