// Facts relied on: open() with O_CLOEXEC and read() are POSIX; a read cut
// short by a signal fails with EINTR and is tried again. sysctlbyname()
// (macOS, the BSDs) copies a text value with its NUL, at most `size` bytes.

#include "system/file_text.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#ifdef PRIMEBENCH_HAVE_SYSCTLBYNAME
#include <sys/sysctl.h>
#include <sys/types.h>
#endif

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

std::string sysctl_text([[maybe_unused]] const char* name)
{
#ifdef PRIMEBENCH_HAVE_SYSCTLBYNAME
    char text[256] = {};
    size_t size = sizeof text - 1;
    if (sysctlbyname(name, text, &size, nullptr, 0) == 0)
        return text;
#endif
    return "";
}
