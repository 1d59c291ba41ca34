// The console as the engine sees it, with nothing behind it: no keys and no
// output. For programs that run the engine's loops bare.

#include "console/keyboard.h"
#include "console/output.h"
#include "console/stop.h"

int key_available() { return 0; }
int read_key() { return -1; }
int wait_for_key() { return 0; }
bool stop_requested() { return false; }
bool standard_error_is_terminal() { return false; }
int standard_error_columns() { return 0; }
const char* stop_request_name() { return ""; }
void message(const char*, ...) {}
void standard_error(Stderr, const char*, ...) {}
