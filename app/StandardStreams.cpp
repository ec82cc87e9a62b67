#include "app/StandardStreams.h"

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
