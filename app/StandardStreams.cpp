#include "app/StandardStreams.h"

#ifdef _WIN32
// Windows' C library has no fcntl: a descriptor without a handle is closed.
#include <fcntl.h>
#include <io.h>

void openMissingStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (_get_osfhandle(fd) >= 0) {
            continue;
        }
        // The C library may hold the descriptor as open without a handle
        // (a program started without a console): put NUL in its place.
        const int opened = _open("NUL", _O_RDWR | _O_BINARY);
        if (opened != fd && opened != -1) {
            _dup2(opened, fd);
            _close(opened);
        }
    }
}
#else

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

void openMissingStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // open gives the lowest free descriptor, which is this one: the ones
        // below it are open by now.
        const int opened = open("/dev/null", O_RDWR);
        if (opened != fd && opened != -1) {
            close(opened);
        }
    }
}
#endif
