// Facts relied on: open() with O_CLOEXEC and read() are POSIX; a read cut
// short by a signal fails with EINTR and is tried again.

#include "system/file_text.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

std::string file_text(const std::string& path)
{
    std::string text;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char chunk[4096];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0)
            text.append(chunk, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fd);
    return text;
}
