#include "app/win32/FatalLineBox.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void showCaughtText() {
    std::fflush(stderr);
    std::string text;
    char buffer[4096];
    int read = 0;
    _lseek(2, 0, SEEK_SET);
    while ((read = _read(2, buffer, sizeof buffer)) > 0 && text.size() < 65536) {
        text.append(buffer, static_cast<std::size_t>(read));
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    if (text.empty()) {
        return;
    }
    // The line names a portrait in the file system's own code page.
    const int length =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    MessageBoxW(nullptr, wide.c_str(), L"Tellwick", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace

void showFatalLineWhereStandardErrorGoesNowhere() {
    if (_get_osfhandle(2) >= 0) {
        return;
    }
    wchar_t folder[MAX_PATH + 1];
    wchar_t path[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"twk", 0, path) == 0) {
        return;
    }
    // Windows deletes it as the last handle closes, however the process ends.
    HANDLE file = CreateFileW(
        path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DeleteFileW(path);
        return;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
    if (fd == -1) {
        CloseHandle(file);
        return;
    }
    const bool moved = _dup2(fd, 2) == 0;
    _close(fd);
    if (!moved) {
        return;
    }
    // Without a handle at start-up, the C library left its standard error
    // stream on no descriptor at all (-2), and freopen refuses such a
    // stream: it is pointed at descriptor 2 by hand (msvcrt's FILE is public).
    stderr->_file = 2;
    stderr->_flag = _IOWRT;
    std::atexit(showCaughtText);
}
