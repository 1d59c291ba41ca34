#pragma once
// Every message goes through here: formatted, to standard output, and
// flushed at once, to a terminal, a file or a pipe alike (dots and the
// prompt end without a line break).

#include <cstdint>

#if defined(__GNUC__) || defined(__clang__)
#define PRIMEBENCH_PRINTF(f, a) __attribute__((format(printf, f, a)))
#else
#define PRIMEBENCH_PRINTF(f, a)
#endif

void message(const char* format, ...) PRIMEBENCH_PRINTF(1, 2);

// Every line on standard error, beside the output, so that standard output
// stays the run's transcript: a note on a result, which is dropped with the
// messages (a result in JSON says it itself), or a failure, or a check's
// status, always said.
enum class Stderr { NOTE, FAILURE, STATUS };
void standard_error(Stderr kind, const char* format, ...) PRIMEBENCH_PRINTF(2, 3);

// Whether standard error is a terminal (a console window on Windows), where
// a status line can be rewritten in place.
bool standard_error_is_terminal();

// The width of the terminal on standard error in columns, read anew each
// time (a window may be resized); 0 where none is known.
int standard_error_columns();

// While set, messages are dropped: a run whose result goes out in JSON
// prints nothing until that.
void silence_messages(bool silent);

// The exit status once the program is done: 0 when all output reached
// standard output; 1, after a line on standard error naming the cause, when
// some could not be written. A result that was lost is no success.
int output_status();

// What a "%ld" conversion gets for a value: its low 32 bits as a signed
// 32-bit number, widened to long (which is 32 bits on Windows).
constexpr long printed(int64_t value)
{
    return static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(value)));
}
