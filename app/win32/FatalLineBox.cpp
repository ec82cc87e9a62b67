#include "app/win32/FatalLineBox.h"

#include <windows.h>

#include <io.h>

#include <string>

#include "graphics/Fatal.h"

namespace {

void showInBox(const std::string& line, bool) {
    // The line names a portrait in the file system's own code page.
    const int size = static_cast<int>(line.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, line.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, line.data(), size, wide.data(), length);
    MessageBoxW(nullptr, wide.c_str(), L"Tellwick", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void showInBoxUnlessWritten(const std::string& line, bool written) {
    if (!written) {
        showInBox(line, written);
    }
}

}  // namespace

void showFatalLineWhereNobodySeesIt() {
    // Without a handle at start-up the line goes nowhere, or into the NUL
    // that takes the handle's place, as writes that succeed.
    graphics::setFatalLineHook(_get_osfhandle(2) < 0 ? showInBox : showInBoxUnlessWritten);
}
