/* Starts a Windows program as a double click in Explorer does, with no
   standard streams (no console, nothing inherited), waits for it and ends
   with its exit status.
   Usage: double_click PROGRAM [ARGUMENTS] (given as one command line). */
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        fwprintf(stderr, L"usage: double_click PROGRAM [ARGUMENTS]\n");
        return 2;
    }
    /* The command line after this program's own name, as it came. */
    const wchar_t* line = GetCommandLineW();
    const size_t ownName = wcslen(argv[0]);
    if (*line == L'"') {
        line += ownName + 2;
    } else {
        line += ownName;
    }
    while (*line == L' ' || *line == L'\t') {
        ++line;
    }
    wchar_t* commandLine = _wcsdup(line);
    STARTUPINFOW startup = {0};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = NULL;
    startup.hStdOutput = NULL;
    startup.hStdError = NULL;
    PROCESS_INFORMATION process = {0};
    if (!CreateProcessW(NULL, commandLine, NULL, NULL, FALSE, DETACHED_PROCESS, NULL, NULL,
                        &startup, &process)) {
        fwprintf(stderr, L"double_click: cannot start %ls (error %lu)\n", line, GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 2;
    GetExitCodeProcess(process.hProcess, &status);
    return (int)status;
}
