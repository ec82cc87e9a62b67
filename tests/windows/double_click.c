/* Starts a Windows program as a double click in Explorer does, with no
   standard streams (no console, nothing inherited), or with a standard
   error that refuses every write; waits for it and ends with its exit
   status.
   Usage: double_click [--stderr=read-only|--stderr=closed-pipe] PROGRAM [ARGUMENTS]
   (the program and its arguments given as one command line).
   read-only: a file opened for reading only; closed-pipe: a pipe whose
   reading end is closed. */
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

/* An inheritable handle of that kind, or NULL. */
static HANDLE refusingHandle(const wchar_t* kind) {
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, NULL, TRUE};
    if (wcscmp(kind, L"read-only") == 0) {
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(NULL, self, MAX_PATH);
        HANDLE file = CreateFileW(self, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  &inherited, OPEN_EXISTING, 0, NULL);
        return file == INVALID_HANDLE_VALUE ? NULL : file;
    }
    HANDLE reader = NULL;
    HANDLE writer = NULL;
    if (wcscmp(kind, L"closed-pipe") == 0 && CreatePipe(&reader, &writer, &inherited, 0)) {
        CloseHandle(reader);
        return writer;
    }
    return NULL;
}

/* The rest of the command line after its first argument, as it came. */
static const wchar_t* afterArgument(const wchar_t* line, const wchar_t* argument) {
    line += wcslen(argument) + (*line == L'"' ? 2 : 0);
    while (*line == L' ' || *line == L'\t') {
        ++line;
    }
    return line;
}

int wmain(int argc, wchar_t** argv) {
    const int option = argc >= 2 && wcsncmp(argv[1], L"--stderr=", 9) == 0;
    if (argc < 2 + option) {
        fwprintf(stderr,
                 L"usage: double_click [--stderr=read-only|closed-pipe] PROGRAM [ARGUMENTS]\n");
        return 2;
    }
    const wchar_t* line = afterArgument(GetCommandLineW(), argv[0]);
    STARTUPINFOW startup = {0};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = NULL;
    startup.hStdOutput = NULL;
    startup.hStdError = NULL;
    if (option) {
        line = afterArgument(line, argv[1]);
        startup.hStdError = refusingHandle(argv[1] + 9);
        if (startup.hStdError == NULL) {
            fwprintf(stderr, L"double_click: cannot make a standard error %ls (error %lu)\n",
                     argv[1], GetLastError());
            return 2;
        }
    }
    wchar_t* commandLine = _wcsdup(line);
    PROCESS_INFORMATION process = {0};
    if (!CreateProcessW(NULL, commandLine, NULL, NULL, option, DETACHED_PROCESS, NULL, NULL,
                        &startup, &process)) {
        fwprintf(stderr, L"double_click: cannot start %ls (error %lu)\n", line, GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 2;
    GetExitCodeProcess(process.hProcess, &status);
    return (int)status;
}
