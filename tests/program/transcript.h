#pragma once
// A complete run's transcript, as the tests of complete runs compare it:
// the expected text, the time report's numbers masked, and the one line a
// slowed run may add on standard error.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#ifndef PRIMEBENCH_COMPLETE_RUN
#error "PRIMEBENCH_COMPLETE_RUN names the expected transcript"
#endif

// What a file holds now; empty while it does not exist.
inline std::string file_text(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The whole output of a complete run, with the time report's numbers as T.
inline std::string complete_run()
{
    const std::string text = file_text(PRIMEBENCH_COMPLETE_RUN);
    EXPECT_FALSE(text.empty()) << PRIMEBENCH_COMPLETE_RUN;
    return text;
}

// Replaces the three numbers of the one time report with T, after checking
// that they are a well-formed time.
inline std::string with_time_masked(const std::string& out)
{
    const std::string head = "Time taken: ";
    const size_t at = out.find(head);
    EXPECT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out.find(head, at + 1), std::string::npos) << out;
    if (at == std::string::npos)
        return out;
    const size_t start = at + head.size();
    const size_t end = out.find_first_of("\r\n", start);
    int minutes = -1, seconds = -1, ms = -1, length = 0;
    std::sscanf(out.c_str() + start, "%d Minutes, %d Seconds, %d Milliseconds%n", &minutes, &seconds, &ms, &length);
    EXPECT_EQ(static_cast<size_t>(length), end - start) << out;
    EXPECT_TRUE(minutes >= 0 && seconds >= 0 && seconds < 60 && ms >= 0 && ms < 1000) << out;
    return out.substr(0, start) + "T" + out.substr(end);
}

inline long long reported_ms(const std::string& out)
{
    const size_t at = out.find("Time taken: ");
    int minutes = 0, seconds = 0, ms = 0;
    if (at == std::string::npos ||
        std::sscanf(out.c_str() + at, "Time taken: %d Minutes, %d Seconds, %d Milliseconds", &minutes, &seconds, &ms) != 3)
        return -1;
    return (minutes * 60LL + seconds) * 1000 + ms;
}

// Standard error of a completed run: nothing, or the one line that says it
// was slowed while it ran (which a run sharing its cores may well be).
inline testing::AssertionResult nothing_or_slowed_line(const std::string& errors)
{
    const std::string head = "primebench: this run was slowed while it ran: ", tail = "; quote a steady run";
    std::string line = errors;
    if (line.ends_with("\r\n"))
        line.replace(line.size() - 2, 2, "\n");
    if (errors.empty() || (line.starts_with(head) && line.ends_with(tail + "\n") &&
                           line.find('\n') == line.size() - 1))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "more than the slowed run's line: " << testing::PrintToString(errors);
}
