/*
 * Implements the keyboard, timer, output, stop-request and wake-up functions that the program
 * calls, for the unit tests. Keys come from a queue that reset fills, and text sent to the console
 * and to standard error collects in strings that the tests compare. The timer returns whatever
 * set_timer stored. The count of printed dots controls when each scripted key can be read and when
 * a stop is requested, so a test can tie input to progress. Only the wake counters are guarded by
 * a mutex; the other state is for the console's thread.
 */
#include "tests/unit/scripted_console.h"

#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>

#include <gtest/gtest.h>

#include "system/timer.h"
#include "console/keyboard.h"
#include "console/output.h"
#include "console/stop.h"
#include "console/wake.h"

namespace {
std::deque<scripted::Key> queue;
bool console_exists = true;
long poll_count = 0;
long read_count = 0;
std::string text;
std::string warned;
long dots = 0;
uint32_t now_ms = 0;
// -1 means no stop is requested; request_stop_after_dots sets it, and reset clears it again.
long stop_at_dots = -1;

std::mutex wake_mutex;
std::condition_variable woken;
// These are counters rather than a flag: wakes sent before a wait are all counted, and one wait
// consumes all of them at once.
unsigned long wakes = 0;
unsigned long wakes_taken = 0;
} // namespace

namespace scripted {

void reset(std::vector<Key> keys, bool console)
{
    queue.assign(keys.begin(), keys.end());
    console_exists = console;
    poll_count = read_count = dots = 0;
    stop_at_dots = -1;
    text.clear();
    warned.clear();
    const std::lock_guard lock(wake_mutex);
    wakes = wakes_taken = 0;
}

long polls() { return poll_count; }
long reads() { return read_count; }
size_t keys_left() { return queue.size(); }
const std::string& output() { return text; }
const std::string& warnings() { return warned; }
void set_timer(uint32_t ms) { now_ms = ms; }
void request_stop_after_dots(long n) { stop_at_dots = n; }

} // namespace scripted

bool standard_error_is_terminal() { return false; }
int standard_error_columns() { return 0; }
bool stop_requested() { return stop_at_dots >= 0 && dots >= stop_at_dots; }
const char* stop_request_name() { return stop_requested() ? "SIGTERM" : ""; }
void catch_stop_requests() {}
void end_stop_requests() {}

int key_available()
{
    ++poll_count;
    // A key shows only once both its poll number and its dot count are reached. poll_count is
    // incremented first, so a Key with from_poll 3 is first visible on the third call.
    return !queue.empty() && queue.front().from_poll <= poll_count && queue.front().after_dots <= dots ? 1 : 0;
}

int read_key()
{
    ++read_count;
    if (!console_exists)
        return -1;
    if (queue.empty()) {
        ADD_FAILURE() << "read_key() called with nothing scripted";
        return -1;
    }
    const int code = queue.front().code;
    queue.pop_front();
    return code;
}

// This polls until a key is ready. With no console, it polls once and returns 0, so the wait ends.
int wait_for_key()
{
    while (!key_available() && console_exists) {
    }
    return console_exists ? 1 : 0;
}

void prepare_wake() {}

void wake_console()
{
    {
        const std::lock_guard lock(wake_mutex);
        ++wakes;
    }
    woken.notify_one();
}

int wait_for_key_or_wake(int)
{
    if (key_available())
        return 1;
    std::unique_lock lock(wake_mutex);
    // Wakes sent since the last return let this pass without blocking. Because all of them are
    // taken, two wakes sent before one wait end only that one wait.
    woken.wait(lock, [] { return wakes != wakes_taken; });
    wakes_taken = wakes;
    return 0;
}

uint32_t timer_ms() { return now_ms; }
void pause_ms(uint32_t) {}

void message(const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // ASSERT_TRUE returns from this void function when it fails, so text that was cut short is
    // never appended.
    ASSERT_TRUE(n >= 0 && n < static_cast<int>(sizeof buffer));
    text.append(buffer, static_cast<size_t>(n));
    // Only a message whose format is exactly "." counts as a dot; key_available and stop_requested
    // read this count.
    dots += std::strcmp(format, ".") == 0;
}

void standard_error(Stderr, const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    ASSERT_TRUE(n >= 0 && n < static_cast<int>(sizeof buffer));
    warned.append(buffer, static_cast<size_t>(n));
}
