#pragma once
// A series ended from outside: on POSIX by SIGINT, SIGTERM or SIGHUP, on
// Windows by the console's Ctrl+C or Ctrl+Break, or its window closing.
// While requests are caught, one only asks the run in progress to end at its
// next checkpoint, as Esc does; the program then writes what it completed,
// and ends as the request would have ended it. A second request while it
// writes ends it at once. The single run catches none: there they keep their
// default effect (the terminal's settings put back first).

// From now on, a request only asks to stop. A signal that was ignored when
// the program started (nohup) stays ignored.
void catch_stop_requests();

// Whether a request came: set by the handler, read at checkpoints; and its
// name ("SIGTERM", "Ctrl+C"), "" where none came.
bool stop_requested();
const char* stop_request_name();

// Once what was completed is written: where a request came, the terminal's
// settings put back and the process ended as the request would have ended
// it (its signal raised again with the action it had before; on Windows a
// console interrupt's exit status), never returning. Else the requests act
// as they did before catch_stop_requests().
void end_stop_requests();
