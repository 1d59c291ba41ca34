// Facts relied on: open() with O_CLOEXEC and read() are POSIX; a read cut
// short by a signal fails with EINTR and is tried again. opendir() and
// readdir() are POSIX. sysctlbyname() (macOS, the BSDs) gives a value's
// size when asked with no buffer, and copies a text value with its NUL.

#include "system/file_text.h"

#include <algorithm>
#include <cerrno>

#include <dirent.h>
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

std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                names.emplace_back(entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string sysctl_text([[maybe_unused]] const char* name)
{
#ifdef PRIMEBENCH_HAVE_SYSCTLBYNAME
    size_t size = 0;
    if (sysctlbyname(name, nullptr, &size, nullptr, 0) == 0 && size > 0) {
        std::string text(size, '\0');
        if (sysctlbyname(name, text.data(), &size, nullptr, 0) == 0)
            return text.substr(0, std::min(size, text.find('\0')));
    }
#endif
    return "";
}

int64_t sysctl_number([[maybe_unused]] const char* name)
{
#ifdef PRIMEBENCH_HAVE_SYSCTLBYNAME
    int64_t wide = 0;
    int32_t narrow = 0;
    size_t size = sizeof wide;
    if (sysctlbyname(name, &wide, &size, nullptr, 0) == 0 && size == sizeof wide)
        return wide;
    size = sizeof narrow;
    if (sysctlbyname(name, &narrow, &size, nullptr, 0) == 0 && size == sizeof narrow)
        return narrow;
#endif
    return -1;
}
