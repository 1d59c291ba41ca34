// Stop requests on the Windows console: Ctrl+C, Ctrl+Break and the
// console's window closing, through a handler of the console's control
// events.
//
// Facts relied on:
// - SetConsoleCtrlHandler's handler runs on a thread of its own that the
//   system starts for each event, so it only sets a flag that the
//   checkpoints read.
// - Ctrl+C and Ctrl+Break: returning TRUE ends the event's handling, and the
//   process goes on. A process whose Ctrl+C is ignored (started so) gets no
//   CTRL_C_EVENT.
// - CTRL_CLOSE_EVENT: the process ends once the handler returns, and after
//   about 5 s (the system's hung-application timeout) whatever the handler
//   does; so the handler waits, at most CLOSE_WAIT_MS, for what was
//   completed to be written.
// - The default handler ends a process by ExitProcess with
//   STATUS_CONTROL_C_EXIT, which a caller sees as an interrupted program.

#include "console/stop.h"

#include <atomic>

#include <windows.h>

namespace {

constexpr DWORD CLOSE_WAIT_MS = 4500;
constexpr UINT INTERRUPTED = 0xC000013Au; // STATUS_CONTROL_C_EXIT

std::atomic<int> request{-1}; // the event, -1 while none came
HANDLE written = nullptr;      // set once what was completed is written
bool catching = false;

BOOL WINAPI on_console_event(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    int none = -1;
    // A second request, while the first one's results are written: at once.
    if (!request.compare_exchange_strong(none, static_cast<int>(event)))
        ExitProcess(INTERRUPTED);
    if (event == CTRL_CLOSE_EVENT && written != nullptr)
        WaitForSingleObject(written, CLOSE_WAIT_MS);
    return TRUE;
}

} // namespace

void catch_stop_requests()
{
    written = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    catching = SetConsoleCtrlHandler(on_console_event, TRUE) != FALSE;
}

bool stop_requested()
{
    return request.load() >= 0;
}

const char* stop_request_name()
{
    switch (request.load()) {
    case CTRL_C_EVENT:
        return "Ctrl+C";
    case CTRL_BREAK_EVENT:
        return "Ctrl+Break";
    case CTRL_CLOSE_EVENT:
        return "the console's closing";
    default:
        return "";
    }
}

void end_stop_requests()
{
    if (!catching)
        return;
    if (stop_requested()) {
        if (written != nullptr)
            SetEvent(written);
        ExitProcess(INTERRUPTED);
    }
    SetConsoleCtrlHandler(on_console_event, FALSE);
    catching = false;
}
