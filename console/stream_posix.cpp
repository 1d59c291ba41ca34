// Facts relied on: isatty() is POSIX; the TIOCGWINSZ request of ioctl()
// fills a struct winsize with the terminal's size on Linux, macOS and the
// BSDs alike, and fails where the descriptor is no terminal.

#include "console/output.h"

#include <sys/ioctl.h>
#include <unistd.h>

bool standard_error_is_terminal()
{
    return isatty(STDERR_FILENO) == 1;
}

int standard_error_columns()
{
    winsize size{};
    return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}
