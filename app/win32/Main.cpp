// The game's entry on Windows: what the Linux launcher and the terminal do
// for the game there, done before the program starts.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <GL/freeglut.h>
#include <GL/freeglut_ucall.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "app/Program.h"
#include "app/win32/FatalLineBox.h"
#include "graphics/Fatal.h"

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

// freeglut's errors (a window or an OpenGL context it cannot make) end the
// game through the game's own fatal path, so that they show where standard
// error goes nowhere; the line as freeglut itself writes it. freeglut
// expects this not to return.
void endOnGlutError(const char* format, va_list arguments, void* program) {
    char message[1024];
    std::vsnprintf(message, sizeof message, format, arguments);
    graphics::endWithError(std::string("freeglut (") + static_cast<const char*>(program) +
                           "): " + message);
}

}  // namespace

int main(int argc, char** argv) {
    // First, before a missing standard error is replaced.
    showFatalLineWhereNobodySeesIt();
    // Lines end in LF, as on Linux, not in CRLF.
    _setmode(2, _O_BINARY);
    enterProgramFolder();
    // Wine passes its X display's name on in DISPLAY, and freeglut would take
    // it for the name of a Windows display device and find none.
    _putenv("DISPLAY=");
    glutInitWarningFunc(ignoreWarning);
    glutInitErrorFuncUcall(endOnGlutError, argv[0]);
    return runProgram(argc, argv);
}
