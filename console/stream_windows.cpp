// Facts relied on: GetConsoleMode() succeeds on a console's screen buffer
// alone, and fails on a file or a pipe; text written to a console wraps at
// its screen buffer's width, dwSize.X of GetConsoleScreenBufferInfo().

#include "console/output.h"

#include <windows.h>

bool standard_error_is_terminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != FALSE;
}

int standard_error_columns()
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    return GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info) != FALSE ? info.dwSize.X : 0;
}
