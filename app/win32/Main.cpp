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
#include <string>

#include "app/Program.h"
#include "app/win32/FatalLineBox.h"
#include "graphics/Fatal.h"

namespace {

// The game opens its portraits by bare name, and they lie beside the exe: a
// shortcut, a double click or a command line elsewhere may start it in any
// folder. The exe's path may be longer than MAX_PATH (Wine takes such a
// folder as the current one; Windows refuses it, as the README says). Where
// the exe's folder cannot be told or entered, the game stays where it was
// started, and a portrait not found there names itself in its line.
void enterProgramFolder() {
    // 32767 characters: the longest path Windows has.
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()))) >=
           path.size()) {
        if (path.size() > 32767) {
            return;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t lastSeparator = path.rfind(L'\\', length);
    if (length != 0 && lastSeparator != std::wstring::npos) {
        // With its separator: "C:" alone is drive C's own current folder.
        path.resize(lastSeparator + 1);
        SetCurrentDirectoryW(path.c_str());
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
