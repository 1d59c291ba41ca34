// Facts relied on: GetConsoleMode() succeeds on a console's screen buffer
// alone, and fails on a file or a pipe.

#include "console/output.h"

#include <windows.h>

bool standard_error_is_terminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != FALSE;
}
