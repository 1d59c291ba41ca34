// Facts relied on: isatty() is POSIX.

#include "console/output.h"

#include <unistd.h>

bool standard_error_is_terminal()
{
    return isatty(STDERR_FILENO) == 1;
}
